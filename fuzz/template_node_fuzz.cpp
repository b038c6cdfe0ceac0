// A content node as a template file may hold it, built into the scene of a headless engine with
// the game's components registered. Building must never fail on the data: an object node becomes
// an object with its name and its buildable children, anything else builds nothing, and the tree
// goes away again without a trace in the scene.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_support.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace {

using lava::fuzz::Require;

using Json = nlohmann::json;

bool NamesTemplate(const Json& node) {
    const auto found = node.find("template");
    return found != node.end() && found->is_string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Json node = Json::parse(data, data + size, nullptr, false);
    if (node.is_discarded()) return 0;
    lava::Engine& engine = lava::fuzz::GameEngine();
    lava::Scene& scene = engine.GetScene();
    const size_t rootsBefore = scene.Roots().size();

    lava::SceneObject* root = lava::BuildNode(scene, node, nullptr, "fuzz");
    if (!node.is_object()) {
        Require(root == nullptr, "a node that is no object built an object");
        Require(scene.Roots().size() == rootsBefore, "a node that is no object left an object");
        return 0;
    }
    if (!NamesTemplate(node)) Require(root != nullptr, "an object node built nothing");
    if (!root) return 0;

    if (const auto name = node.find("name"); name != node.end() && name->is_string()) {
        Require(root->Name() == name->get<std::string>(), "the node's name was not applied");
    }
    if (const auto children = node.find("children");
        !NamesTemplate(node) && children != node.end() && children->is_array()) {
        size_t plain = 0;
        size_t objects = 0;
        for (const Json& child : *children) {
            if (!child.is_object()) continue;
            ++objects;
            if (!NamesTemplate(child)) ++plain;
        }
        Require(root->ChildCount() >= plain && root->ChildCount() <= objects,
                "the built children do not match the node's children");
    }
    Require(scene.Roots().size() == rootsBefore + 1, "the node did not build one root");
    scene.DestroyNow(root);
    Require(scene.Roots().size() == rootsBefore, "the built tree did not go away");
    return 0;
}
