// A content node as a template file may hold it, built into the scene of a headless engine with
// the game's components registered. Building must never fail on the data: an object node becomes
// an object with its name and its buildable children, anything else builds nothing, and the tree
// goes away again without a trace in the scene.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/register_game.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/template.h"

namespace {

using Json = nlohmann::json;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "template_node fuzz: %s\n", what);
        std::abort();
    }
}

lava::Engine& TheEngine() {
    static const std::unique_ptr<lava::Engine> engine = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        lava::Log::SetEchoToStderr(false);
        auto made = std::make_unique<lava::Engine>(lava::EngineConfig{});
        lava::game::RegisterGame(*made);
        return made;
    }();
    return *engine;
}

bool NamesTemplate(const Json& node) {
    const auto found = node.find("template");
    return found != node.end() && found->is_string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Json node = Json::parse(data, data + size, nullptr, false);
    if (node.is_discarded()) return 0;
    lava::Engine& engine = TheEngine();
    lava::Scene& scene = engine.GetScene();
    const size_t rootsBefore = scene.Roots().size();

    lava::SceneObject* root = lava::BuildNode(scene, node, nullptr, "fuzz");
    if (!node.is_object()) {
        Check(root == nullptr, "a node that is no object built an object");
        Check(scene.Roots().size() == rootsBefore, "a node that is no object left an object");
        return 0;
    }
    if (!NamesTemplate(node)) Check(root != nullptr, "an object node built nothing");
    if (!root) return 0;

    if (const auto name = node.find("name"); name != node.end() && name->is_string()) {
        Check(root->Name() == name->get<std::string>(), "the node's name was not applied");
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
        Check(root->ChildCount() >= plain && root->ChildCount() <= objects,
              "the built children do not match the node's children");
    }
    Check(scene.Roots().size() == rootsBefore + 1, "the node did not build one root");
    scene.DestroyNow(root);
    Check(scene.Roots().size() == rootsBefore, "the built tree did not go away");
    return 0;
}
