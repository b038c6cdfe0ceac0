/*
 * Hands out pooled objects, reusing a released one where the type's pool offers it and cloning the
 * template otherwise. Reset must come before the first Instance call, which builds the manager
 * from the resources and scene noted there. Templates and pools sit in two maps keyed by type; a
 * pool appears only once a first clone has succeeded.
 */
#include "support/obj_pool_mgr.h"

#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"

namespace lava::game {

std::unique_ptr<ObjPoolMgr> ObjPoolMgr::instance;
Resources* ObjPoolMgr::nextResources = nullptr;
Scene* ObjPoolMgr::nextScene = nullptr;

ObjPoolMgr& ObjPoolMgr::Instance() {
    if (!instance) {
        if (!nextResources || !nextScene) {
            Log::Error("The object pool was used before a game session gave it a scene");
            std::abort();
        }
        instance.reset(new ObjPoolMgr(*nextResources, *nextScene));
    }
    return *instance;
}

void ObjPoolMgr::Reset(Resources& resources, Scene& scene) {
    // The manager keeps its resources and scene as references, which cannot be pointed elsewhere,
    // so a change of scene needs a new manager.
    instance.reset();
    nextResources = &resources;
    nextScene = &scene;
}

ObjPoolMgr::ObjPoolMgr(Resources& resources, Scene& scene) : resources_(resources), scene_(scene) {
    LoadPoolObjPfb(PoolObjType::Bullet, "Bullet");
}

void ObjPoolMgr::LoadPoolObjPfb(PoolObjType type, std::string_view path) {
    // Registering a type again replaces its template for later clones; objects already pooled
    // stay. A null result is stored too, and Clone treats it like an unregistered type.
    PoolObjRes[type] = resources_.Load<ObjectTemplate>("PoolObjPfb/" + std::string(path));
}

ObjPoolBehaviour* ObjPoolMgr::Clone(PoolObjType type) {
    auto res = PoolObjRes.find(type);
    if (res == PoolObjRes.end() || !res->second) {
        Log::Error("没有注册---" + PoolObjTypeName(type));
        return nullptr;
    }
    SceneObject* clone = scene_.Instantiate(res->second.get());
    if (!clone) return nullptr;
    clone->SetSourceTemplate(res->second);
    if (auto* obj = clone->GetComponent<ObjPoolBehaviour>()) return obj;
    Log::Error("The template of pool " + PoolObjTypeName(type) + " has no pooled component");
    // Without this the useless clone would stay behind in the scene after each failed request.
    scene_.DestroyNow(clone);
    return nullptr;
}

ObjPoolBehaviour* ObjPoolMgr::CreatePoolObj(PoolObjType type) {
    if (auto pool = PoolObjDic.find(type); pool != PoolObjDic.end()) {
        if (ObjPoolBehaviour* free = pool->second.GetAvailableObj()) {
            free->SetObjActive(true);
            return free;
        }
        ObjPoolBehaviour* obj = Clone(type);
        if (obj) pool->second.AddObj(*obj);
        return obj;
    }
    // Cloning comes before the pool is made, so a failure leaves no empty pool in the map.
    ObjPoolBehaviour* obj = Clone(type);
    if (!obj) return nullptr;
    obj->m_id = 0;
    SingleObjPool& pool =
        PoolObjDic.emplace(type, SingleObjPool(PoolObjTypeName(type))).first->second;
    pool.AddObj(*obj);
    return obj;
}

ObjPoolBehaviour* ObjPoolMgr::CreatePoolObj(PoolObjType type, Vec3 pos, Quat rota) {
    ObjPoolBehaviour* obj = CreatePoolObj(type);
    if (!obj) return nullptr;
    obj->Object().SetWorldPosition(pos);
    obj->Object().SetWorldRotation(rota);
    return obj;
}

ObjPoolBehaviour* ObjPoolMgr::CreatePoolObj(PoolObjType type, SceneObject* par, Vec3 pos,
                                            Quat rota) {
    ObjPoolBehaviour* obj = CreatePoolObj(type, pos, rota);
    // The object is placed before it gets its parent, so pos is a world position and not an offset
    // from par.
    if (obj) obj->Object().SetParent(par, true);
    return obj;
}

}  // namespace lava::game
