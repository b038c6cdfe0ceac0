/*
 * Turns the component callbacks into the pooled kinds' own hooks and keeps the in-use flag in step
 * with the scene object's active state.
 */
#include "support/obj_pool_behaviour.h"

#include "platform/scene/scene_object.h"

namespace lava::game {

std::string PoolObjTypeName(PoolObjType type) {
    switch (type) {
        case PoolObjType::Bullet:
            return "Bullet";
    }
    return std::to_string(int(type));
}

void ObjPoolBehaviour::OnCreate() {
    // A fresh clone counts as in use without a call to SetObjActive.
    m_isActive = true;
    OnInit();
}

void ObjPoolBehaviour::OnEnabled() {
    OnActive();
}

void ObjPoolBehaviour::OnDisabled() {
    OnDisActive();
}

void ObjPoolBehaviour::SetObjActive(bool b) {
    // Set first, so a hook run by SetActive already sees the new state.
    m_isActive = b;
    Object().SetActive(b);
}

void ObjPoolBehaviour::SetObjPoolName() {
    Object().SetName(std::string(ObjPool) + "-" + m_name + "_" + std::to_string(m_id));
}

}  // namespace lava::game
