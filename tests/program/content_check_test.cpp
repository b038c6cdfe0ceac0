// The content check reads each file the scene is built from once, and the scene is built from
// what it read: the resources keep each template the check handed them and read its file no more.
#include "session/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"
#include "session/register_game.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::ObjectTemplate;
using lava::Resources;

class ContentCheckTest : public ::testing::Test {
  protected:
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_ = lava::test::ScratchFolder("content-check");
};

TEST_F(ContentCheckTest, TheSceneIsBuiltFromWhatTheCheckRead) {
    const fs::path content = dir_ / "content";
    fs::copy(fs::path(LAVA_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    lava::EngineConfig config;
    config.backend = lava::MakeHeadlessBackend({});
    config.contentDir = content.string();
    lava::Engine engine(std::move(config));
    lava::session::RegisterGame(engine);

    std::string error;
    ASSERT_TRUE(lava::session::CheckEssentialContent(engine.GetResources(), "Scenes/Main", error))
        << error;
    // Files the check must have read: the scene, a part of it, and the run's two templates.
    const std::vector<std::string> checked = {"Scenes/Main", "SceneParts/FrontUI", "Prefab/Player",
                                              "Prefab/Floor"};
    for (const std::string& path : checked) {
        SCOPED_TRACE(path);
        const fs::path file = content / (path + ".json");
        const nlohmann::json original = nlohmann::json::parse(lava::test::ReadFile(file));
        std::ofstream(file, std::ios::trunc) << "{ cut short";
        const auto kept = engine.GetResources().Load<ObjectTemplate>(path);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->path, path);
        EXPECT_EQ(kept->root, original);
    }
    ASSERT_TRUE(engine.GetScene().LoadScene("Scenes/Main"));
    EXPECT_TRUE(lava::session::CheckSceneCanPlay(engine, "Scenes/Main", error)) << error;
}

// Removes the component of a type from the first object of a name in a template's tree.
bool DropComponent(nlohmann::json& node, const std::string& object, const std::string& type) {
    if (node.value("name", "") == object && node.contains("components")) {
        nlohmann::json& components = node["components"];
        for (auto it = components.begin(); it != components.end(); ++it)
            if (it->value("type", "") == type) {
                components.erase(it);
                return true;
            }
    }
    for (const char* key : {"objects", "children"})
        if (node.contains(key))
            for (nlohmann::json& child : node[key])
                if (DropComponent(child, object, type)) return true;
    return false;
}

// The screens the game adds to the home and pause screens are components on their objects: a
// scene part without one cannot play, and the check names where it is lacking.
TEST_F(ContentCheckTest, AScenePartWithoutOneOfTheAddedScreensIsRefusedByName) {
    struct Case {
        const char* object;
        const char* type;
        const char* named;
    };
    const std::vector<Case> cases = {{"btn_daily", "DailyButton", "MainMeun/btn_daily"},
                                     {"ghost", "GhostSwitch", "PauseMeun/ghost"},
                                     {"TableMeun", "RunsTableScreen", "Front_UI/TableMeun"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const fs::path content = dir_ / c.type;
        fs::copy(fs::path(LAVA_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        const fs::path part = content / "SceneParts/FrontUI.json";
        nlohmann::json front = nlohmann::json::parse(lava::test::ReadFile(part));
        ASSERT_TRUE(DropComponent(front, c.object, c.type));
        std::ofstream(part, std::ios::trunc) << front.dump();
        lava::EngineConfig config;
        config.backend = lava::MakeHeadlessBackend({});
        config.contentDir = content.string();
        lava::Engine engine(std::move(config));
        lava::session::RegisterGame(engine);

        std::string error;
        ASSERT_TRUE(
            lava::session::CheckEssentialContent(engine.GetResources(), "Scenes/Main", error))
            << error;
        ASSERT_TRUE(engine.GetScene().LoadScene("Scenes/Main"));
        EXPECT_FALSE(lava::session::CheckSceneCanPlay(engine, "Scenes/Main", error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

TEST_F(ContentCheckTest, ResourcesKeepWhatTheyAreGivenUnlessTheyLoadedItFirst) {
    Resources resources(dir_.string());
    int loads = 0;
    resources.SetLoader<ObjectTemplate>([&loads](Resources&, const std::string& path) {
        ++loads;
        return std::make_shared<ObjectTemplate>(ObjectTemplate{path, {{"from", "loader"}}});
    });
    struct Case {
        std::string name;
        bool loadedFirst;
        const char* answer;  // where the template answered comes from
    };
    const std::vector<Case> cases = {{"given before any load", false, "caller"},
                                     {"given after a load", true, "loader"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "Prefab/" + c.name;
        loads = 0;
        if (c.loadedFirst) resources.Load<ObjectTemplate>(path);
        resources.Keep(
            path, std::make_shared<ObjectTemplate>(ObjectTemplate{path, {{"from", "caller"}}}));
        const auto answered = resources.Load<ObjectTemplate>(path);
        ASSERT_NE(answered, nullptr);
        EXPECT_EQ(answered->root["from"], c.answer);
        EXPECT_EQ(loads, c.loadedFirst ? 1 : 0);
    }
}

}  // namespace
