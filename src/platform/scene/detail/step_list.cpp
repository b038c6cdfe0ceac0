/*
 * Keeps component pointers in an order that can be walked by index while components come and go.
 * Leaving only nulls an entry and joining only adds to a side list; Merge alone changes the length
 * or the order, so it must not run during a walk.
 */
#include "platform/scene/detail/step_list.h"

#include <algorithm>

namespace lava {

bool StepList::RunsBefore(const Component* a, const Component* b) {
    return a->stepOrder_ != b->stepOrder_ ? a->stepOrder_ < b->stepOrder_
                                          : a->sequence_ < b->sequence_;
}

bool StepList::Stepless(const Component& component) const {
    const uint32_t number = component.typeNumber_;
    return number < steplessClasses_.size() && steplessClasses_[number];
}

void StepList::DropStepless(size_t index) {
    // Read first, because Drop nulls the entry it is read through.
    const uint32_t number = members_[index]->typeNumber_;
    Drop(index);
    // A component not on an object has no class number: it goes alone.
    if (number == 0) return;
    if (number >= steplessClasses_.size()) steplessClasses_.resize(number + 1, false);
    steplessClasses_[number] = true;
    for (Component*& member : members_)
        if (member && member->typeNumber_ == number) member = nullptr;
    for (Component*& joining : joining_)
        if (joining && joining->typeNumber_ == number) joining = nullptr;
}

void StepList::Leave(Component& component) {
    // Merge writes the place, so a component still joining or already dropped may carry an index
    // that is now another's; comparing the pointer keeps that other one in.
    const size_t at = component.*place_;
    if (at < members_.size() && members_[at] == &component) Drop(at);
    std::replace(joining_.begin(), joining_.end(), &component, static_cast<Component*>(nullptr));
}

void StepList::Merge() {
    if (joining_.empty() && !hasHoles_) return;
    if (hasHoles_) std::erase(members_, nullptr);
    hasHoles_ = false;
    std::erase(joining_, nullptr);
    // Both are in order: merged from the back, in place, nothing allocated once the list has
    // grown to its size.
    std::sort(joining_.begin(), joining_.end(), RunsBefore);
    size_t kept = members_.size(), joined = joining_.size();
    members_.resize(kept + joined);
    // With orders 1 and 5 kept and 3 joining, 5 moves to index 2, 3 lands at index 1, and the loop
    // ends with 1 already in place.
    for (size_t to = kept + joined; joined > 0;) {
        if (kept > 0 && RunsBefore(joining_[joined - 1], members_[kept - 1]))
            members_[--to] = members_[--kept];
        else
            members_[--to] = joining_[--joined];
    }
    joining_.clear();
    for (size_t i = 0; i < members_.size(); ++i) members_[i]->*place_ = i;
}

}  // namespace lava
