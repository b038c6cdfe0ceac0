/*
 * Keeps pooled objects in a list and offers them in turn, first clearing out those the scene has
 * destroyed.
 */
#include "support/single_obj_pool.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace lava::game {

int SingleObjPool::ObjsCount() const {
    return int(std::count_if(m_Objs.begin(), m_Objs.end(), [](const auto& o) { return bool(o); }));
}

void SingleObjPool::AddObj(ObjPoolBehaviour& obj) {
    if (std::find(m_Objs.begin(), m_Objs.end(), Ref<ObjPoolBehaviour>(&obj)) != m_Objs.end())
        return;
    obj.m_name = m_Name;
    obj.m_id = nextId_++;
    obj.SetObjPoolName();
    m_Objs.emplace_back(&obj);
}

void SingleObjPool::DropDestroyed() {
    // Runs backwards so that erasing never shifts an entry still to be checked.
    for (size_t i = m_Objs.size(); i-- > 0;) {
        if (m_Objs[i]) continue;
        m_Objs.erase(m_Objs.begin() + std::ptrdiff_t(i));
        // Keeps the cursor on the same object: with the cursor at 2, losing slot 0 moves it to 1.
        if (int(i) < m_ObjNowIdx) --m_ObjNowIdx;
    }
}

ObjPoolBehaviour* SingleObjPool::GetAvailableObj() {
    DropDestroyed();
    if (m_Objs.empty()) return nullptr;
    if (m_ObjNowIdx >= int(m_Objs.size())) m_ObjNowIdx = 0;
    ObjPoolBehaviour* obj = m_Objs[size_t(m_ObjNowIdx)].Get();
    // The cursor stays put, so this object is asked again next time.
    if (obj->m_isActive) return nullptr;
    ++m_ObjNowIdx;
    return obj;
}

}  // namespace lava::game
