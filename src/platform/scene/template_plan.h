// A template read once into what building a copy of it takes: every node's name, tag, layer
// and transform already checked, every component's type already looked up and the keys of its
// entry laid out flat. Building from a plan does what walking the JSON did, step for step and
// with the same error reports, without parsing or looking up names again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace lava {

class ComponentRegistry;

// A number of a content file as a float; false for anything else, a number beyond the float
// range among them.
bool ReadContentFloat(const nlohmann::json& v, float& out);
// n of them as a list of exactly n; out may be half-set when false.
bool ReadContentFloats(const nlohmann::json& v, float* out, size_t n);

// The keys of a component entry and their values. An entry has a handful of keys and most
// lookups ask for one it lacks: comparing lengths first answers those at once, where the JSON
// object compares texts all the way down its tree.
class FieldIndex {
  public:
    FieldIndex() = default;
    // entry: a JSON object that outlives the index.
    explicit FieldIndex(const nlohmann::json& entry);
    const nlohmann::json* Find(std::string_view key) const {
        for (const auto& [name, value] : fields_)
            if (name.size() == key.size() && name == key) return value;
        return nullptr;
    }

  private:
    std::vector<std::pair<std::string_view, const nlohmann::json*>> fields_;
};

// A node's "position", "rotation" or "scale".
struct PlannedVec3 {
    bool given = false;
    bool readable = false;  // given as three numbers that fit floats
    Vec3 value;
};

struct PlannedComponent {
    const nlohmann::json* entry = nullptr;  // in the template's JSON
    bool typed = false;                     // "type" is a text
    std::string type;
    size_t number = SIZE_MAX;  // in the registry, when it knew the type
    std::optional<bool> enabled;
    FieldIndex fields;
};

struct PlannedNode {
    bool isObject = true;  // a node that is not a JSON object builds nothing
    bool nested = false;   // built from the template at templatePath
    std::string templatePath;
    std::optional<std::string> name, tag, layer;
    PlannedVec3 position, rotation, scale;
    std::vector<PlannedComponent> components;
    std::vector<PlannedNode> children;
    std::optional<bool> active;
    // The components of this node and of those below it, a nested template's own left out: those
    // that wait together for their fields.
    size_t ownComponents = 0;
};

// Nodes planned for one registry; entries point into the JSON they were read from.
struct TemplatePlan {
    const nlohmann::json* source = nullptr;
    uint64_t registry = 0;
    std::vector<PlannedNode> nodes;
};

// A node (or each node of a list) as its plan. The JSON must outlive the plan.
PlannedNode PlanNode(const nlohmann::json& node, const ComponentRegistry& registry);
std::vector<PlannedNode> PlanNodes(const nlohmann::json& nodes, const ComponentRegistry& registry);

// The plans of a template's JSON, each made at its first use with a registry and kept for it.
// The JSON is not changed once planned.
class TemplatePlanCache {
  public:
    TemplatePlanCache() = default;
    // A copy of a template plans afresh: a plan points into the JSON it was read from.
    TemplatePlanCache(const TemplatePlanCache&) {}
    TemplatePlanCache& operator=(const TemplatePlanCache&) {
        plans_.clear();
        return *this;
    }

    // The plan of one node, or (asList) of each node of a list, of the template's JSON.
    const std::vector<PlannedNode>& For(const nlohmann::json& nodes, bool asList,
                                        const ComponentRegistry& registry) const;

  private:
    mutable std::vector<std::unique_ptr<TemplatePlan>> plans_;
};

}  // namespace lava
