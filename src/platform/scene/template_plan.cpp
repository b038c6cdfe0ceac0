/*
 * Reads template JSON once into PlannedNode trees and keeps them for later copies.
 * TemplatePlanCache::For hands out a kept plan or makes one through PlanNode and PlanNodes, which
 * call each other down the tree while PlanComponent looks up component types in the registry.
 * Unreadable input is recorded in flags, not reported here. Plans hold pointers and text views
 * into the JSON, so it must stay in place and unchanged while they are used.
 */
#include "platform/scene/template_plan.h"

#include <cmath>

#include "platform/scene/component_registry.h"

namespace lava {

// A number beyond the float range would become infinity, which no transform or physics body can
// hold: such a number is unreadable, like one of the wrong type.
bool ReadContentFloat(const nlohmann::json& v, float& out) {
    // 2^128 - 2^103, halfway between the largest float (2^128 - 2^104) and 2^128: a double from
    // here on rounds to infinity, one just below still rounds to the largest float. The negated
    // comparison further down also turns away NaN.
    static const double kRoundsToInfinity = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!(std::fabs(d) < kRoundsToInfinity)) return false;
    out = float(d);
    return true;
}

bool ReadContentFloats(const nlohmann::json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!ReadContentFloat(v[i], out[i])) return false;
    return true;
}

FieldIndex::FieldIndex(const nlohmann::json& entry) {
    fields_.reserve(entry.size());
    for (auto it = entry.begin(); it != entry.end(); ++it) fields_.emplace_back(it.key(), &*it);
}

namespace {

std::optional<std::string> Text(const nlohmann::json& node, const char* key) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

PlannedVec3 Vec3At(const nlohmann::json& node, const char* key) {
    PlannedVec3 planned;
    auto it = node.find(key);
    if (it == node.end()) return planned;
    // Set before the value is checked, so that a missing key (neither flag) differs from a bad
    // value such as [1, 2] (given, not readable).
    planned.given = true;
    float v[3];
    planned.readable = ReadContentFloats(*it, v, 3);
    if (planned.readable) planned.value = {v[0], v[1], v[2]};
    return planned;
}

PlannedComponent PlanComponent(const nlohmann::json& entry, const ComponentRegistry& registry) {
    PlannedComponent planned;
    planned.entry = &entry;
    auto type = entry.find("type");
    // find() on anything but an object answers end(), so an entry such as 5 also leaves here
    // untyped, and FieldIndex only sees objects.
    if (type == entry.end() || !type->is_string()) return planned;
    planned.typed = true;
    planned.type = type->get<std::string>();
    planned.number = registry.Number(planned.type);
    if (auto en = entry.find("enabled"); en != entry.end() && en->is_boolean())
        planned.enabled = en->get<bool>();
    planned.fields = FieldIndex(entry);
    return planned;
}

}  // namespace

PlannedNode PlanNode(const nlohmann::json& node, const ComponentRegistry& registry) {
    PlannedNode planned;
    if (!node.is_object()) {
        planned.isObject = false;
        return planned;
    }
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        planned.nested = true;
        planned.templatePath = it->get<std::string>();
    }
    planned.name = Text(node, "name");
    planned.tag = Text(node, "tag");
    planned.layer = Text(node, "layer");
    planned.position = Vec3At(node, "position");
    planned.rotation = Vec3At(node, "rotation");
    planned.scale = Vec3At(node, "scale");
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        planned.components.reserve(it->size());
        for (const auto& entry : *it) planned.components.push_back(PlanComponent(entry, registry));
    }
    planned.ownComponents = planned.components.size();
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        planned.children = PlanNodes(*it, registry);
        // A child's count already covers its own subtree: 2 components here and children counting
        // 1 and 3 make 6.
        for (const PlannedNode& child : planned.children)
            planned.ownComponents += child.ownComponents;
    }
    if (auto it = node.find("active"); it != node.end() && it->is_boolean())
        planned.active = it->get<bool>();
    return planned;
}

std::vector<PlannedNode> PlanNodes(const nlohmann::json& nodes, const ComponentRegistry& registry) {
    std::vector<PlannedNode> planned;
    planned.reserve(nodes.size());
    // A node that is not an object still takes its place, so plans and JSON nodes keep the same
    // positions.
    for (const auto& node : nodes) planned.push_back(PlanNode(node, registry));
    return planned;
}

const std::vector<PlannedNode>& TemplatePlanCache::For(const nlohmann::json& nodes, bool asList,
                                                       const ComponentRegistry& registry) const {
    TemplatePlan* plan = nullptr;
    for (const auto& kept : plans_)
        if (kept->source == &nodes) plan = kept.get();
    // A new plan has a null source, so the test below fills it. Plans are held by pointer, so
    // adding one leaves lists handed out earlier where they are; planning the same nodes for
    // another registry replaces their list.
    if (!plan) plan = plans_.emplace_back(std::make_unique<TemplatePlan>()).get();
    if (plan->source != &nodes || plan->registry != registry.Identity()) {
        plan->source = &nodes;
        plan->registry = registry.Identity();
        plan->nodes = asList ? PlanNodes(nodes, registry)
                             : std::vector<PlannedNode>{PlanNode(nodes, registry)};
    }
    return plan->nodes;
}

}  // namespace lava
