#include "platform/scene/component_type.h"

#include <unordered_map>

namespace lava::component_type_detail {

uint32_t NumberOf(const std::type_info& type) {
    // By address: a class seen through two addresses only gets two numbers, each answered right.
    static std::unordered_map<const std::type_info*, uint32_t> numbers;
    auto [it, added] = numbers.try_emplace(&type, uint32_t(numbers.size() + 1));
    return it->second;
}

}  // namespace lava::component_type_detail
