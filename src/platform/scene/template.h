// Content files that describe object trees: templates ("Prefab/Floor") and the scene.
//
// A node is a JSON object:
//   { "name": "floor", "tag": "Wall", "layer": "Floor", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//     "template": "Prefab/Other"   (optional: build that template here, then apply this node),
//     "components": [ { "type": "BoxCollider", "size": [1, 2], ... } ],
//     "children": [ ...nodes... ] }
// A scene file is { "objects": [ ...nodes... ] }.
// Component fields that name another object hold a "/"-separated path from the root of the tree
// being built ("Wall_TP/EdgeL"), or from the scene's roots when it starts with "/".
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/template_plan.h"

namespace lava {

class Engine;
struct Services;
class Scene;
class SceneObject;

// What components make once from an entry of a template for every copy to share, such as the
// clips written in a clip player's entry. Kept by the entry, which lives as long as the template.
class TemplateParts {
  public:
    // The part made for entry by make(), which runs the first time only.
    template <class T, class Make>
    std::shared_ptr<const T> Get(const nlohmann::json& entry, Make&& make) const {
        auto [it, added] = made_.try_emplace({&entry, std::type_index(typeid(T))});
        if (added) it->second = std::shared_ptr<const T>(make());
        return std::static_pointer_cast<const T>(it->second);
    }

  private:
    mutable std::map<std::pair<const nlohmann::json*, std::type_index>, std::shared_ptr<const void>>
        made_;
};

struct ObjectTemplate {
    std::string path;
    nlohmann::json root;
    TemplateParts parts = {};  // initialised, so that {path, root} leaves nothing out
    TemplatePlanCache plans = {};
};

// The fields of one component entry, read with defaults kept for anything missing or mistyped.
class Fields {
  public:
    // parts: those of the template the entry belongs to, if any. where: what error reports
    // begin with; it must outlive the fields.
    Fields(const nlohmann::json& entry, SceneObject& treeRoot, std::string_view where,
           const TemplateParts* parts = nullptr);
    // The entry of a planned component on owner: reports begin with source and owner's name.
    Fields(const PlannedComponent& entry, SceneObject& treeRoot, std::string_view source,
           const SceneObject& owner, const TemplateParts* parts);

    bool Has(std::string_view key) const;
    void Read(std::string_view key, bool& out) const;
    void Read(std::string_view key, int& out) const;
    void Read(std::string_view key, float& out) const;
    void Read(std::string_view key, std::string& out) const;
    // The text in the entry itself, not copied: it lasts as long as the entry does.
    void Read(std::string_view key, std::string_view& out) const;
    void Read(std::string_view key, Vec2& out) const;
    void Read(std::string_view key, Vec3& out) const;
    void Read(std::string_view key, Rgba& out) const;  // [r, g, b, a] in 0..1 or "#rrggbb[aa]"
    void Read(std::string_view key, std::vector<float>& out) const;
    void Read(std::string_view key, std::vector<std::string>& out) const;
    // Reads key over `current` (kept when the key is missing or unreadable) and hands the result
    // to `set`, so that a component's setter also runs for its defaults.
    template <class T, class Setter>
    void Apply(std::string_view key, T current, Setter&& set) const {
        Read(key, current);
        set(current);
    }
    // Another object of the same tree (or of the scene, for "/"-paths); nullptr if not found.
    SceneObject* Object(std::string_view key) const;
    const nlohmann::json* Raw(std::string_view key) const;
    // What make(value) builds from the value of key, shared by every copy of the template that
    // the entry belongs to and made once for them all (afresh without a template); nullptr
    // without the key.
    template <class T, class Make>
    std::shared_ptr<const T> Shared(std::string_view key, Make&& make) const {
        const nlohmann::json* value = Raw(key);
        if (!value) return nullptr;
        if (!parts_) return make(*value);
        return parts_->Get<T>(*value, [&] { return make(*value); });
    }
    // The same for what make() reads from the whole entry.
    template <class T, class Make>
    std::shared_ptr<const T> SharedEntry(Make&& make) const {
        if (!parts_) return make();
        return parts_->Get<T>(entry_, make);
    }
    // The same for an entry whose reading may report something: T's `clean` is false when it
    // did. Such an entry is read again by every copy, so that every copy reports it again.
    template <class T, class Read>
    std::shared_ptr<const T> SharedEntryReportingEachCopy(Read&& read) const {
        bool fresh = false;
        std::shared_ptr<const T> entry = SharedEntry<T>([&] {
            fresh = true;
            return read();
        });
        if (!entry->clean && !fresh) entry = read();
        return entry;
    }
    // How many reports reading these fields has made: none means every field read was readable.
    int Complaints() const { return complaints_; }
    Engine& GetEngine() const;
    const Services& GetServices() const;

  private:
    void Complain(std::string_view key, std::string_view expected) const;
    // Made only for a report: most entries have none.
    std::string Where() const;

    const nlohmann::json& entry_;
    const FieldIndex* index_ = nullptr;
    SceneObject& root_;
    std::string_view where_;
    const SceneObject* owner_ = nullptr;  // named after where_ when set
    const TemplateParts* parts_;
    mutable int complaints_ = 0;
};

// Builds a node (and its children) under parent, with the parts of the template or scene file
// the node belongs to, if any.
SceneObject* BuildNode(Scene& scene, const nlohmann::json& node, SceneObject* parent,
                       std::string_view source, const TemplateParts* parts = nullptr);
// Builds a list of root nodes (a scene file's "objects").
std::vector<SceneObject*> BuildNodes(Scene& scene, const nlohmann::json& nodes,
                                     std::string_view source, const TemplateParts* parts = nullptr);
// The same for a template's root, or for the list of root nodes at `nodes` in a template's file,
// from their plans, kept by the template: used by Scene::Instantiate and Scene::LoadScene.
SceneObject* BuildTemplate(Scene& scene, const ObjectTemplate& tmpl, SceneObject* parent);
std::vector<SceneObject*> BuildTemplateNodes(Scene& scene, const ObjectTemplate& file,
                                             const nlohmann::json& nodes);

}  // namespace lava
