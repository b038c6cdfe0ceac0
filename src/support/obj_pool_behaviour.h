// The base of pooled objects: whether the object is in use, its number within its pool and the
// pool's name, which together name its scene object ("ObjPool-Bullet_0"). Each pooled kind supplies
// what happens once at creation and each time it is handed out or released.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace lava::game {

// The kinds of pooled objects, each cloned from its own template.
enum class PoolObjType : int { Bullet = 0 };

// The type's name: the name of its pool and of its template under "PoolObjPfb/".
std::string PoolObjTypeName(PoolObjType type);

class ObjPoolBehaviour : public Component {
  public:
    static constexpr std::string_view ObjPool = "ObjPool";

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Hands the object out (true) or releases it back to its pool (false), showing or hiding it.
    void SetObjActive(bool b);
    // Names the scene object after its pool and number.
    void SetObjPoolName();

    bool m_isActive = false;
    int m_id = 0;
    std::string m_name;

  protected:
    virtual void OnInit() = 0;
    virtual void OnActive() = 0;
    virtual void OnDisActive() = 0;
};

}  // namespace lava::game
