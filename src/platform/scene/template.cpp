/*
 * Turns planned JSON nodes into live objects, and gives components typed access to their JSON
 * fields. A build has two phases: BuildTree creates objects and attaches components, noting each
 * in a list, and Configure then hands each listed component a Fields reader, so references between
 * objects resolve against a finished tree. A nested template runs both phases on its own before
 * the node that names it is applied on top. Faulty content is logged and left out while the rest
 * of the build goes on. One count, shared by builds that run inside one another, limits how much a
 * build can make.
 */
#include "platform/scene/template.h"

#include <climits>

#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/services.h"

namespace lava {

namespace {

// How many templates may be open inside one another at once; BuildTree refuses the 33rd.
constexpr int kMaxTemplateNesting = 32;
// The objects one build may make, nested templates and all: the game's whole scene is under 300.
// Templates that each hold a few copies of the next multiply: nine of ten make 10^9.
constexpr size_t kMostObjectsPerBuild = 20000;

// The objects made since the outermost build began, and whether its excess was told.
struct BuildCount {
    // Builds now under way; above 1 when a component starts a build while an outer one is still
    // running.
    int open = 0;
    size_t made = 0;
    bool told = false;
};
BuildCount& Count() {
    static BuildCount count;
    return count;
}

// Held by each build; the outermost starts the count.
class CountedBuild {
  public:
    CountedBuild() {
        // The reset writes 1, not 0, because it overwrites the increment just made for this build.
        // An inner build finds open above 0 and adds to the outer one's count, so building from
        // within Configure does not get round the limit.
        if (Count().open++ == 0) Count() = {1, 0, false};
    }
    ~CountedBuild() { --Count().open; }
    CountedBuild(const CountedBuild&) = delete;
    CountedBuild& operator=(const CountedBuild&) = delete;
};

// Points into the plan and at a component owned by its object, so both must outlive the wait
// between attaching and configuring.
struct PendingConfig {
    Component* component;
    const PlannedComponent* entry;
};

SceneObject* BuildTree(Scene& scene, const PlannedNode& node, SceneObject* parent,
                       std::string_view source, const TemplateParts* parts,
                       std::vector<PendingConfig>& configs);

// A list of components waiting for their fields, in storage kept from earlier builds: a spawn
// takes no new memory for it. A build inside a build (a nested template, or a component that
// builds in its own steps) takes another list while the outer one waits.
class PendingConfigs {
  public:
    explicit PendingConfigs(size_t room) {
        std::vector<std::vector<PendingConfig>>& spares = Spares();
        if (!spares.empty()) {
            // The swap takes over the spare's storage; the empty vector left behind is then
            // dropped.
            list_.swap(spares.back());
            spares.pop_back();
        }
        list_.reserve(room);
    }
    ~PendingConfigs() {
        // clear keeps the capacity, which is what makes the list worth handing back. The entries
        // must go, as their pointers mean nothing to the next build.
        list_.clear();
        Spares().push_back(std::move(list_));
    }
    PendingConfigs(const PendingConfigs&) = delete;
    PendingConfigs& operator=(const PendingConfigs&) = delete;

    std::vector<PendingConfig>& List() { return list_; }

  private:
    static std::vector<std::vector<PendingConfig>>& Spares() {
        thread_local std::vector<std::vector<PendingConfig>> spares;
        return spares;
    }

    std::vector<PendingConfig> list_;
};

void ApplyTransform(SceneObject& object, const PlannedVec3& planned, void (SceneObject::*set)(Vec3),
                    const char* complaint, std::string_view source) {
    // An absent value leaves the object's own: the default on a new object, or what a nested
    // template has set. An unreadable one does the same, but is logged.
    if (!planned.given) return;
    if (planned.readable)
        (object.*set)(planned.value);
    else
        Log::Error(std::string(source) + ": object " + object.Name() + ": " + complaint);
}

void AddComponents(Scene& scene, SceneObject& object, const PlannedNode& node,
                   std::string_view source, std::vector<PendingConfig>& configs) {
    auto complain = [&](std::string_view what) {
        Log::Error(std::string(source) + ": object " + object.Name() + ": " + std::string(what));
    };
    const ComponentRegistry& registry = *scene.GetServices().components;
    for (const PlannedComponent& entry : node.components) {
        if (!entry.typed) {
            complain("a component entry has no type");
            // A bad entry costs just itself; the components after it are still added.
            continue;
        }
        // A type registered only after the plan was made is looked up by name, as it was then.
        size_t number = entry.number != ComponentRegistry::kUnknown ? entry.number
                                                                    : registry.Number(entry.type);
        if (number == ComponentRegistry::kUnknown) {
            complain("unknown component type " + entry.type);
            continue;
        }
        std::unique_ptr<Component> component = registry.Create(number);
        // Set before AddComponent, so that the component is attached with its final enabled state
        // and not switched over afterwards.
        if (entry.enabled) component->SetEnabled(*entry.enabled);
        // Configuring follows the order of this list: an object's components as its node lists
        // them, then those of its children, depth first.
        configs.push_back({object.AddComponent(std::move(component)), &entry});
    }
}

// Applies a node to a fresh object or to the finished root of a nested template. As it sets only
// what the node gives, a node that names a template overrides single values and adds its
// components and children to the template's own.
void ApplyNode(Scene& scene, SceneObject& object, const PlannedNode& node, std::string_view source,
               const TemplateParts* parts, std::vector<PendingConfig>& configs) {
    if (node.name) object.SetName(*node.name);
    if (node.tag) object.SetTag(*node.tag);
    if (node.layer) object.SetLayer(scene.LayerIndex(*node.layer));
    ApplyTransform(object, node.position, &SceneObject::SetLocalPosition,
                   "position must be [x, y, z]", source);
    ApplyTransform(object, node.rotation, &SceneObject::SetLocalEulerAngles,
                   "rotation must be [x, y, z] in degrees", source);
    ApplyTransform(object, node.scale, &SceneObject::SetLocalScale, "scale must be [x, y, z]",
                   source);
    AddComponents(scene, object, node, source, configs);
    for (const PlannedNode& child : node.children)
        BuildTree(scene, child, &object, source, parts, configs);
    // Set last so that children are built under an object that will become inactive together.
    if (node.active) object.SetActive(*node.active);
}

void Configure(SceneObject& root, const std::vector<PendingConfig>& configs,
               std::string_view source, const TemplateParts* parts) {
    // Paths resolve from the root of the tree, while the component's own object serves to name the
    // place in complaints.
    for (const PendingConfig& pc : configs)
        pc.component->Configure(Fields(*pc.entry, root, source, pc.component->Object(), parts));
}

// Returns nullptr when the node yields no object: it is not a JSON object, the count is used up,
// its template does not load, or templates nest too deep.
SceneObject* BuildTree(Scene& scene, const PlannedNode& node, SceneObject* parent,
                       std::string_view source, const TemplateParts* parts,
                       std::vector<PendingConfig>& configs) {
    if (!node.isObject) {
        Log::Error(std::string(source) + ": an object entry is not a JSON object");
        return nullptr;
    }
    // Counts before making anything: number 20000 still passes, 20001 does not. A node that names
    // a template is counted here and again for the template's root, so it takes two.
    if (++Count().made > kMostObjectsPerBuild) {
        if (!Count().told)
            Log::Error(std::string(source) + ": builds more than " +
                       std::to_string(kMostObjectsPerBuild) +
                       " objects at once; the rest are left out");
        // Keeps the message to one per outermost build, however many nodes are still turned away.
        Count().told = true;
        return nullptr;
    }
    SceneObject* object = nullptr;
    if (node.nested) {
        // A nested template resolves its own references against its own root.
        auto nested = scene.GetServices().resources->Load<ObjectTemplate>(node.templatePath);
        if (!nested) return nullptr;
        // A template that names itself, directly or round a loop, would nest without end.
        static int nesting = 0;
        if (nesting >= kMaxTemplateNesting) {
            Log::Error(std::string(source) + ": templates nest too deep at " + nested->path +
                       " (does one name itself?)");
            return nullptr;
        }
        const PlannedNode& root =
            nested->plans.For(nested->root, false, *scene.GetServices().components).front();
        // A separate list, because these components need the nested root, path and parts. The
        // outer list goes on waiting for its own tree.
        PendingConfigs own(root.ownComponents);
        ++nesting;
        object = BuildTree(scene, root, parent, nested->path, &nested->parts, own.List());
        --nesting;
        if (!object) return nullptr;
        // Runs before ApplyNode below, so the template's components are configured while the
        // object still has the template's name, transform and children, without the outer node's
        // changes.
        Configure(*object, own.List(), nested->path, &nested->parts);
        // When a template's root itself names a template, the inner call sets its own first and
        // this one replaces it, so the outermost stays.
        object->SetSourceTemplate(nested);
    } else {
        // The name holds until ApplyNode finds one in the node.
        object = scene.CreateObject("Object", parent);
    }
    ApplyNode(scene, *object, node, source, parts, configs);
    return object;
}

SceneObject* BuildRoot(Scene& scene, const PlannedNode& node, SceneObject* parent,
                       std::string_view source, const TemplateParts* parts) {
    // Lives until after Configure, so that objects built by components while they are configured
    // fall under the same count.
    const CountedBuild counted;
    PendingConfigs configs(node.ownComponents);
    SceneObject* root = BuildTree(scene, node, parent, source, parts, configs.List());
    if (root) Configure(*root, configs.List(), source, parts);
    return root;
}

std::vector<SceneObject*> BuildRoots(Scene& scene, const std::vector<PlannedNode>& nodes,
                                     std::string_view source, const TemplateParts* parts) {
    // Every tree is built before any is configured, so "/"-paths may point anywhere in the file.
    const CountedBuild counted;
    // Each root keeps its own list, since relative paths resolve from that root. A node that
    // yields no object gets no entry, so the result can be shorter than the input.
    std::vector<std::pair<SceneObject*, std::vector<PendingConfig>>> built;
    for (const PlannedNode& node : nodes) {
        std::vector<PendingConfig> configs;
        configs.reserve(node.ownComponents);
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

}  // namespace

std::vector<SceneObject*> BuildNodes(Scene& scene, const nlohmann::json& nodes,
                                     std::string_view source, const TemplateParts* parts) {
    // The plan is a temporary that lives until BuildRoots returns, which covers the pending
    // entries pointing into it.
    return BuildRoots(scene, PlanNodes(nodes, *scene.GetServices().components), source, parts);
}

SceneObject* BuildNode(Scene& scene, const nlohmann::json& node, SceneObject* parent,
                       std::string_view source, const TemplateParts* parts) {
    return BuildRoot(scene, PlanNode(node, *scene.GetServices().components), parent, source, parts);
}

// Builds from the plan kept with the template, which must stay alive throughout. The root is not
// given tmpl as its SourceTemplate here; BuildTree sets one just for nodes that name a template.
SceneObject* BuildTemplate(Scene& scene, const ObjectTemplate& tmpl, SceneObject* parent) {
    const auto& plan = tmpl.plans.For(tmpl.root, false, *scene.GetServices().components);
    return BuildRoot(scene, plan.front(), parent, tmpl.path, &tmpl.parts);
}

std::vector<SceneObject*> BuildTemplateNodes(Scene& scene, const ObjectTemplate& file,
                                             const nlohmann::json& nodes) {
    const auto& plan = file.plans.For(nodes, true, *scene.GetServices().components);
    return BuildRoots(scene, plan, file.path, &file.parts);
}

// Reads straight from a JSON object: with no index given, Raw searches the entry itself, and with
// no owner, complaints carry only the given place.
Fields::Fields(const nlohmann::json& entry, SceneObject& treeRoot, std::string_view where,
               const TemplateParts* parts)
    : entry_(entry), root_(treeRoot), where_(where), parts_(parts) {}

Fields::Fields(const PlannedComponent& entry, SceneObject& treeRoot, std::string_view source,
               const SceneObject& owner, const TemplateParts* parts)
    : entry_(*entry.entry),
      index_(&entry.fields),
      root_(treeRoot),
      where_(source),
      owner_(&owner),
      parts_(parts) {}

std::string Fields::Where() const {
    std::string where(where_);
    if (owner_) where += ": " + owner_->Name();
    return where;
}

Engine& Fields::GetEngine() const {
    return root_.GetScene().GetEngine();
}

const Services& Fields::GetServices() const {
    return root_.GetScene().GetServices();
}

const nlohmann::json* Fields::Raw(std::string_view key) const {
    if (index_) return index_->Find(key);
    // A key holding JSON null is still found, so Has says true and a typed Read complains about
    // it.
    auto it = entry_.find(key);
    return it == entry_.end() ? nullptr : &*it;
}

bool Fields::Has(std::string_view key) const {
    return Raw(key) != nullptr;
}

// Counts the complaint as well as logging it. It does not throw, so the caller goes on with the
// value it had.
void Fields::Complain(std::string_view key, std::string_view expected) const {
    ++complaints_;
    Log::Error(Where() + ": field " + std::string(key) + " must be " + std::string(expected));
}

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
        // Unsigned values are compared as unsigned first: read as int64_t, 18446744073709551615
        // would turn into -1 and pass. So 3000000000 is refused here, -5 goes through the signed
        // branch, and 2.0 is refused as a floating-point number.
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
        if (!ReadContentFloat(*v, out)) Complain(key, "a number that fits a float");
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

// Gives a view into the JSON's own string instead of a copy, so it must not be used after that
// JSON is gone or changed.
void Fields::Read(std::string_view key, std::string_view& out) const {
    if (const auto* v = Raw(key)) {
        if (v->is_string())
            out = v->get_ref<const std::string&>();
        else
            Complain(key, "a text");
    }
}

void Fields::Read(std::string_view key, Vec2& out) const {
    if (const auto* v = Raw(key)) {
        // Filled aside, so that a list with a bad element cannot leave out half written.
        float f[2];
        if (ReadContentFloats(*v, f, 2))
            out = {f[0], f[1]};
        else
            Complain(key, "[x, y]");
    }
}

void Fields::Read(std::string_view key, Vec3& out) const {
    if (const auto* v = Raw(key)) {
        float f[3];
        if (ReadContentFloats(*v, f, 3))
            out = {f[0], f[1], f[2]};
        else
            Complain(key, "[x, y, z]");
    }
}

// Takes four numbers, three numbers with alpha 1, or a text of "#" with six or eight hex digits.
// Anything that falls through these forms ends at the one complaint at the bottom.
void Fields::Read(std::string_view key, Rgba& out) const {
    const auto* v = Raw(key);
    if (!v) return;
    float f[4];
    if (ReadContentFloats(*v, f, 4)) {
        out = {f[0], f[1], f[2], f[3]};
        return;
    }
    if (ReadContentFloats(*v, f, 3)) {
        out = {f[0], f[1], f[2], 1};
        return;
    }
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                try {
                    unsigned long bits = std::stoul(s.substr(1), nullptr, 16);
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
        // All or nothing: one bad element leaves the caller's list as it was. An empty array is
        // valid and replaces it with an empty list.
        std::vector<float> values;
        for (const auto& e : *v) {
            float value = 0;
            if (!ReadContentFloat(e, value))
                return Complain(key, "a list of numbers that fit a float");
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

// A leading "/" searches the whole scene; other paths start at the root of the tree being built,
// not at the component's own object. Thus "floor/spr_floor" means the same from any component of
// that tree, and "." or an empty text is the root itself.
SceneObject* Fields::Object(std::string_view key) const {
    const auto* v = Raw(key);
    // An absent key is no error, so a reference can be optional; a path that leads nowhere is
    // logged below. Both give nullptr.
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
    if (!found) Log::Error(Where() + ": field " + std::string(key) + ": no object at " + path);
    return found;
}

}  // namespace lava
