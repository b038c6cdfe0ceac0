// The pool of one type: its objects in order of addition and a reuse cursor. Only the object at
// the cursor is offered; when it is still in use the caller clones a new one, so a pool grows
// rather than searches.
//
// The pool holds its objects by handle. One destroyed by the scene is dropped when the cursor
// meets it; numbers are never given twice, so names stay unique.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/object_ref.h"
#include "support/obj_pool_behaviour.h"

namespace lava::game {

class SingleObjPool {
  public:
    explicit SingleObjPool(std::string name) : m_Name(std::move(name)) {}

    // The pool's live objects.
    int ObjsCount() const;
    // Numbers, names and appends obj; an object already in the pool is left as it is.
    void AddObj(ObjPoolBehaviour& obj);
    // The free object at the cursor, which then moves on; nullptr when it is in use.
    ObjPoolBehaviour* GetAvailableObj();

    std::vector<Ref<ObjPoolBehaviour>> m_Objs;
    std::string m_Name;

  private:
    void DropDestroyed();

    int m_ObjNowIdx = 0;
    int nextId_ = 0;
};

}  // namespace lava::game
