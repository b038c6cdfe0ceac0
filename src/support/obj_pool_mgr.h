// The object pool: scene objects of a registered type, cloned from the type's template and reused
// once released (ObjPoolBehaviour::SetObjActive(false)). Created on first use; it registers
// Bullet from "PoolObjPfb/Bullet". Nothing in play asks it for objects: it is a ready service.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "platform/core/math.h"
#include "support/single_obj_pool.h"

namespace lava {
class Resources;
class Scene;
class SceneObject;
struct ObjectTemplate;
}  // namespace lava

namespace lava::game {

class ObjPoolMgr {
  public:
    // The one manager, built on the first call.
    static ObjPoolMgr& Instance();
    // Drops the manager with its pools (their objects stay in the scene); the next call builds
    // a new one, which loads its templates from these resources and clones into this scene.
    static void Reset(Resources& resources, Scene& scene);

    // Registers the template "PoolObjPfb/<path>" under type.
    void LoadPoolObjPfb(PoolObjType type, std::string_view path);

    // A free object of the type, or a new clone; nullptr (and an error line) for a type with no
    // template, or a template whose clone is no pooled object.
    ObjPoolBehaviour* CreatePoolObj(PoolObjType type);
    // The same, placed at a world position and rotation.
    ObjPoolBehaviour* CreatePoolObj(PoolObjType type, Vec3 pos, Quat rota);
    // The same, then made a child of par, keeping its world position.
    ObjPoolBehaviour* CreatePoolObj(PoolObjType type, SceneObject* par, Vec3 pos, Quat rota);

    std::map<PoolObjType, std::shared_ptr<ObjectTemplate>> PoolObjRes;
    std::map<PoolObjType, SingleObjPool> PoolObjDic;

  private:
    ObjPoolMgr(Resources& resources, Scene& scene);
    ObjPoolBehaviour* Clone(PoolObjType type);

    Resources& resources_;
    Scene& scene_;

    static std::unique_ptr<ObjPoolMgr> instance;
    static Resources* nextResources;
    static Scene* nextScene;
};

}  // namespace lava::game
