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

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace lava {

class Engine;
class Scene;
class SceneObject;

struct ObjectTemplate {
    std::string path;
    nlohmann::json root;
};

// The fields of one component entry, read with defaults kept for anything missing or mistyped.
class Fields {
  public:
    Fields(const nlohmann::json& entry, SceneObject& treeRoot, std::string_view where);

    bool Has(std::string_view key) const;
    void Read(std::string_view key, bool& out) const;
    void Read(std::string_view key, int& out) const;
    void Read(std::string_view key, float& out) const;
    void Read(std::string_view key, std::string& out) const;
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
    Engine& GetEngine() const;

  private:
    void Complain(std::string_view key, std::string_view expected) const;

    const nlohmann::json& entry_;
    SceneObject& root_;
    std::string where_;
};

// Builds a node (and its children) under parent. Used by Scene::Instantiate and Scene::LoadScene.
SceneObject* BuildNode(Scene& scene, const nlohmann::json& node, SceneObject* parent,
                       std::string_view source);
// Builds a list of root nodes (a scene file's "objects").
std::vector<SceneObject*> BuildNodes(Scene& scene, const nlohmann::json& nodes,
                                     std::string_view source);

}  // namespace lava
