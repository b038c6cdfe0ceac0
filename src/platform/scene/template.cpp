/*
 * Turns parsed JSON nodes into scene objects in two passes. BuildTree and ApplyNode call each
 * other to create the objects and components of a tree, noting each component with its JSON entry;
 * Configure then hands every noted component a Fields reader, so paths can name objects created
 * later in the tree. A nested template has its own list and is configured as soon as its tree
 * stands, before the node that names it applies its own values. The JSON must outlive both passes,
 * since the lists point into it.
 */
#include "platform/scene/template.h"

#include <climits>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene.h"

namespace lava {

namespace {

// A number beyond the float range would become infinity, which no transform or physics body can
// hold: such a number is unreadable, like one of the wrong type.
bool ReadFloat(const nlohmann::json& v, float& out) {
    // Halfway between the largest float and 2^128, where rounding to nearest, ties to even, first
    // gives infinity; hence the strict comparison below. 3.4028235e38 still rounds down to the
    // largest float, while 1e39 is refused. The negated form of the test refuses NaN as well.
    static const double kRoundsToInfinity = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!(std::fabs(d) < kRoundsToInfinity)) return false;
    out = float(d);
    return true;
}

// The length must match exactly, which lets the colour reader try four numbers and then three.
bool ReadFloats(const nlohmann::json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    // Callers read into scratch arrays, so a read that fails half-way may leave them half-set.
    for (size_t i = 0; i < n; ++i)
        if (!ReadFloat(v[i], out[i])) return false;
    return true;
}

constexpr int kMaxTemplateNesting = 32;

// A component waiting for its fields. Both pointers are borrowed: the object owns the component
// and the parsed document owns the entry.
struct PendingConfig {
    Component* component;
    const nlohmann::json* entry;
};

SceneObject* BuildTree(Scene& scene, const nlohmann::json& node, SceneObject* parent,
                       std::string_view source, const TemplateParts* parts,
                       std::vector<PendingConfig>& configs);

// Lays a node's values over an object that a nested template may already have filled. An absent
// key keeps what the template set, while components and children are added to the template's. A
// node with just "template" and "position" thus moves the copy and keeps its name, tag and scale.
void ApplyNode(Scene& scene, SceneObject& object, const nlohmann::json& node,
               std::string_view source, const TemplateParts* parts,
               std::vector<PendingConfig>& configs) {
    auto complain = [&](std::string_view what) {
        Log::Error(std::string(source) + ": object " + object.Name() + ": " + std::string(what));
    };
    if (auto it = node.find("name"); it != node.end() && it->is_string())
        object.SetName(it->get<std::string>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string())
        object.SetTag(it->get<std::string>());
    if (auto it = node.find("layer"); it != node.end() && it->is_string())
        object.SetLayer(scene.LayerIndex(it->get<std::string>()));
    float v[3];
    if (auto it = node.find("position"); it != node.end()) {
        if (ReadFloats(*it, v, 3))
            object.SetLocalPosition({v[0], v[1], v[2]});
        else
            complain("position must be [x, y, z]");
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        if (ReadFloats(*it, v, 3))
            object.SetLocalEulerAngles({v[0], v[1], v[2]});
        else
            complain("rotation must be [x, y, z] in degrees");
    }
    if (auto it = node.find("scale"); it != node.end()) {
        if (ReadFloats(*it, v, 3))
            object.SetLocalScale({v[0], v[1], v[2]});
        else
            complain("scale must be [x, y, z]");
    }
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        const ComponentRegistry& registry = scene.GetEngine().GetComponents();
        for (const auto& entry : *it) {
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                complain("a component entry has no type");
                continue;
            }
            auto component = registry.Create(type->get<std::string>());
            if (!component) {
                complain("unknown component type " + type->get<std::string>());
                continue;
            }
            // Set before AddComponent, so the scene meets the component with its final flag.
            if (auto en = entry.find("enabled"); en != entry.end() && en->is_boolean())
                component->SetEnabled(en->get<bool>());
            configs.push_back({object.AddComponent(std::move(component)), &entry});
        }
    }
    // Children share this list, so their components resolve paths against the root of the whole
    // tree. A child that fails to build is dropped and its siblings go on.
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) BuildTree(scene, child, &object, source, parts, configs);
    // Set last so that children are built under an object that will become inactive together.
    if (auto it = node.find("active"); it != node.end() && it->is_boolean())
        object.SetActive(it->get<bool>());
}

// Runs in the order the components were added, so a parent's come before its children's. Every
// reader gets the tree's root, not the component's own object, as the start of relative paths. The
// reader is a temporary, so a component keeps the values it read and not the reader.
void Configure(SceneObject& root, std::vector<PendingConfig>& configs, std::string_view source,
               const TemplateParts* parts) {
    for (const PendingConfig& pc : configs) {
        std::string where = std::string(source) + ": " + pc.component->Object().Name();
        pc.component->Configure(Fields(*pc.entry, root, where, parts));
    }
}

// Null means no object was made for this node: the failing paths return before one is created or
// pass on a null from the nested build.
SceneObject* BuildTree(Scene& scene, const nlohmann::json& node, SceneObject* parent,
                       std::string_view source, const TemplateParts* parts,
                       std::vector<PendingConfig>& configs) {
    if (!node.is_object()) {
        Log::Error(std::string(source) + ": an object entry is not a JSON object");
        return nullptr;
    }
    SceneObject* object = nullptr;
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        // A nested template resolves its own references against its own root.
        auto nested = scene.GetEngine().GetResources().Load<ObjectTemplate>(it->get<std::string>());
        if (!nested) return nullptr;
        // A template that names itself, directly or round a loop, would nest without end.
        static int nesting = 0;
        // The count is static, so it holds across the calls that pass through ApplyNode. If a
        // template's child names that same template, 32 copies nest and the next is refused, so
        // only the innermost child is missing. If its root names itself, no level reaches
        // CreateObject and the null travels all the way out.
        if (nesting >= kMaxTemplateNesting) {
            Log::Error(std::string(source) + ": templates nest too deep at " + nested->path +
                       " (does one name itself?)");
            return nullptr;
        }
        std::vector<PendingConfig> own;
        ++nesting;
        object = BuildTree(scene, nested->root, parent, nested->path, &nested->parts, own);
        --nesting;
        if (!object) return nullptr;
        Configure(*object, own, nested->path, &nested->parts);
        // When the nested root names a template of its own, this later call wins, so the object
        // remembers the outermost one.
        object->SetSourceTemplate(nested);
    } else {
        object = scene.CreateObject("Object", parent);
    }
    ApplyNode(scene, *object, node, source, parts, configs);
    return object;
}

}  // namespace

std::vector<SceneObject*> BuildNodes(Scene& scene, const nlohmann::json& nodes,
                                     std::string_view source, const TemplateParts* parts) {
    // Every tree is built before any is configured, so "/"-paths may point anywhere in the file.
    std::vector<std::pair<SceneObject*, std::vector<PendingConfig>>> built;
    for (const auto& node : nodes) {
        // One list per tree, since each tree resolves relative paths against its own root.
        std::vector<PendingConfig> configs;
        if (SceneObject* root = BuildTree(scene, node, nullptr, source, parts, configs))
            built.emplace_back(root, std::move(configs));
    }
    std::vector<SceneObject*> roots;
    for (auto& [root, configs] : built) {
        Configure(*root, configs, source, parts);
        roots.push_back(root);
    }
    return roots;
}

SceneObject* BuildNode(Scene& scene, const nlohmann::json& node, SceneObject* parent,
                       std::string_view source, const TemplateParts* parts) {
    std::vector<PendingConfig> configs;
    SceneObject* root = BuildTree(scene, node, parent, source, parts, configs);
    if (root) Configure(*root, configs, source, parts);
    return root;
}

Fields::Fields(const nlohmann::json& entry, SceneObject& treeRoot, std::string_view where,
               const TemplateParts* parts)
    : entry_(entry), root_(treeRoot), where_(where), parts_(parts) {}

Engine& Fields::GetEngine() const {
    return root_.GetScene().GetEngine();
}

// Null means the key is absent. A key present with a JSON null gives a pointer to that null, so
// Has answers true for it and the readers complain.
const nlohmann::json* Fields::Raw(std::string_view key) const {
    auto it = entry_.find(key);
    return it == entry_.end() ? nullptr : &*it;
}

bool Fields::Has(std::string_view key) const {
    return Raw(key) != nullptr;
}

void Fields::Complain(std::string_view key, std::string_view expected) const {
    Log::Error(where_ + ": field " + std::string(key) + " must be " + std::string(expected));
}

// The Read overloads share one contract: an absent key leaves out untouched without a message, and
// an unusable value leaves it untouched and logs. The caller's initial value is therefore the
// default.
void Fields::Read(std::string_view key, bool& out) const {
    if (const auto* v = Raw(key)) {
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Complain(key, "true or false");
    }
}

void Fields::Read(std::string_view key, int& out) const {
    if (const auto* v = Raw(key)) {
        // The parser stores non-negative whole numbers as unsigned, so those are compared
        // unsigned; read as int64_t, 18446744073709551615 would turn into -1 and pass. 3.0 is
        // stored as a floating-point number and is refused.
        if (v->is_number_unsigned() && v->get<uint64_t>() <= uint64_t(INT_MAX))
            out = int(v->get<uint64_t>());
        else if (v->is_number_integer() && !v->is_number_unsigned() &&
                 v->get<int64_t>() >= INT_MIN && v->get<int64_t>() <= INT_MAX)
            out = int(v->get<int64_t>());
        else
            Complain(key, "a whole number that fits 32 bits");
    }
}

void Fields::Read(std::string_view key, float& out) const {
    if (const auto* v = Raw(key)) {
        if (!ReadFloat(*v, out)) Complain(key, "a number that fits a float");
    }
}

void Fields::Read(std::string_view key, std::string& out) const {
    if (const auto* v = Raw(key)) {
        if (v->is_string())
            out = v->get<std::string>();
        else
            Complain(key, "a text");
    }
}

void Fields::Read(std::string_view key, Vec2& out) const {
    if (const auto* v = Raw(key)) {
        float f[2];
        if (ReadFloats(*v, f, 2))
            out = {f[0], f[1]};
        else
            Complain(key, "[x, y]");
    }
}

void Fields::Read(std::string_view key, Vec3& out) const {
    if (const auto* v = Raw(key)) {
        float f[3];
        if (ReadFloats(*v, f, 3))
            out = {f[0], f[1], f[2]};
        else
            Complain(key, "[x, y, z]");
    }
}

void Fields::Read(std::string_view key, Rgba& out) const {
    const auto* v = Raw(key);
    if (!v) return;
    float f[4];
    if (ReadFloats(*v, f, 4)) {
        out = {f[0], f[1], f[2], f[3]};
        return;
    }
    if (ReadFloats(*v, f, 3)) {
        out = {f[0], f[1], f[2], 1};
        return;
    }
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                try {
                    unsigned long bits = std::stoul(s.substr(1), nullptr, 16);
                    // Nine characters carry alpha in the last two digits. For "#ff800080" the
                    // upper 24 bits, 0xff8000, are the colour and the low byte, 0x80, gives alpha
                    // 128 / 255, about 0.5.
                    if (s.size() == 7)
                        out = Rgba::Hex(unsigned(bits));
                    else
                        out = Rgba::Hex(unsigned(bits >> 8), float(bits & 0xff) / 255.0f);
                    return;
                } catch (const std::exception&) {
                }
            }
        }
    }
    Complain(key, "[r, g, b, a] or \"#rrggbb\"");
}

void Fields::Read(std::string_view key, std::vector<float>& out) const {
    const auto* v = Raw(key);
    if (!v) return;
    if (v->is_array()) {
        // Filled aside and moved in whole, so one bad element leaves out as it was. A valid list
        // replaces the earlier contents, and an empty one clears them.
        std::vector<float> values;
        for (const auto& e : *v) {
            float value = 0;
            if (!ReadFloat(e, value)) return Complain(key, "a list of numbers that fit a float");
            values.push_back(value);
        }
        out = std::move(values);
    } else {
        Complain(key, "a list of numbers");
    }
}

void Fields::Read(std::string_view key, std::vector<std::string>& out) const {
    const auto* v = Raw(key);
    if (!v) return;
    if (v->is_array()) {
        std::vector<std::string> values;
        for (const auto& e : *v) {
            if (!e.is_string()) return Complain(key, "a list of texts");
            values.push_back(e.get<std::string>());
        }
        out = std::move(values);
    } else {
        Complain(key, "a list of texts");
    }
}

// An absent key gives null silently; the other failures log. Relative paths start at the tree's
// root: with a root named "Level", "boss/hand" means Level/boss/hand even for a component deep in
// the tree, while "." is the root itself. A leading slash searches the whole scene instead.
SceneObject* Fields::Object(std::string_view key) const {
    const auto* v = Raw(key);
    if (!v) return nullptr;
    if (!v->is_string()) {
        Complain(key, "the path of an object");
        return nullptr;
    }
    std::string path = v->get<std::string>();
    SceneObject* found = nullptr;
    if (path.starts_with('/'))
        found = root_.GetScene().FindPath(path);
    else if (path.empty() || path == ".")
        found = &root_;
    else
        found = root_.FindChild(path);
    if (!found) Log::Error(where_ + ": field " + std::string(key) + ": no object at " + path);
    return found;
}

}  // namespace lava
