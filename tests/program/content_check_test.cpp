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

#include "platform/core/engine.h"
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
