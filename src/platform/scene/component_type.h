// Asking a component whether it is a T without a dynamic_cast each time. Every component class
// gets a number when its first component is added to an object; whether the class of a number is
// a T is found out once, by dynamic_cast, and remembered. Lookups ask the same few questions
// every frame, and a dynamic_cast that fails compares type names.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"

namespace lava {

namespace component_type_detail {

// The number of a component class, from 1; the same class always answers the same number. A
// component not yet added to an object has 0, which nothing is remembered for.
uint32_t NumberOf(const std::type_info& type);

enum class Answer : uint8_t { Unknown, Yes, No };
// Indexed by class number. A variable per T, and the scene is used by one thread only.
template <class T>
inline std::vector<Answer> answers;

}  // namespace component_type_detail

// The component as a T, or nullptr: dynamic_cast<T*>, answered from what earlier questions found.
template <class T>
T* ComponentAs(Component* component) {
    using namespace component_type_detail;
    if (!component) return nullptr;
    const uint32_t number = component->typeNumber_;
    if (number == 0) return dynamic_cast<T*>(component);
    std::vector<Answer>& known = answers<std::remove_const_t<T>>;
    if (number < known.size() && known[number] != Answer::Unknown) {
        if (known[number] == Answer::No) return nullptr;
        // A class beside Component (a pointer handler) is reached by a cross cast.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
    T* found = dynamic_cast<T*>(component);
    if (number >= known.size()) known.resize(number + 1, Answer::Unknown);
    known[number] = found ? Answer::Yes : Answer::No;
    return found;
}

template <class T>
const T* ComponentAs(const Component* component) {
    return ComponentAs<const T>(const_cast<Component*>(component));
}

}  // namespace lava
