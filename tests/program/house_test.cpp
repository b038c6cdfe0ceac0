// The house rules of the source tree, read off the includes: arrows point down only (the program
// above the session, the session above the replays, the built-in player and the replays above the
// game, the game above the engine layer; inside the engine layer, the engine above the services,
// the services above one another without a loop, and the ground under them all), the engine's
// internal headers stay inside it, and only the engine layer sees SDL, Box2D and the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/read_file.h"

namespace {

namespace fs = std::filesystem;
using lava::test::ReadFile;

const fs::path kSources = fs::path(LAVA_SOURCE_DIR) / "src";

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string header;
};

std::vector<Include> IncludesUnder(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (std::regex_search(text, m, include))
                found.push_back({fs::relative(entry.path(), kSources).string(), line, m[1]});
        }
    }
    return found;
}

bool Under(const std::string& path, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders)
        if (path.rfind(folder, 0) == 0) return true;
    return false;
}

struct Rule {
    const char* name;
    std::vector<std::string> from;    // files under these folders of src/...
    std::vector<std::string> exempt;  // ...except these...
    std::string forbidden;            // ...include no header matching this
};

const Rule kRules[] = {
    {"engine internals stay in the engine",
     {""},
     {"platform/"},
     R"(^platform/.*/detail/|^platform/render/software/)"},
    {"only the engine layer sees SDL and Box2D", {""}, {"platform/"}, R"(^SDL|^box2d/)"},
    {"only the engine layer sees the browser", {""}, {"platform/"}, R"(^emscripten)"},
    {"the engine layer knows nothing of the game",
     {"platform/"},
     {},
     R"(^(gameplay|floors|player|ui|data|support|autoplay|replay|session|app)/)"},
    {"the ground of the engine layer stands on no other of its rooms",
     {"platform/core/"},
     {},
     R"(^platform/(?!core/))"},
    {"no service knows the engine above them",
     {"platform/"},
     {"platform/engine/"},
     R"(^platform/engine/)"},
    {"the game knows nothing of the built-in player, the replays, the session or the program",
     {"gameplay/", "floors/", "player/", "ui/", "data/", "support/"},
     {},
     R"(^(autoplay|replay|session|app)/)"},
    {"the saved data knows nothing of the game's support services", {"data/"}, {}, R"(^support/)"},
    {"the built-in player knows nothing of the replays, the session or the program",
     {"autoplay/"},
     {},
     R"(^(replay|session|app)/)"},
    {"the replays know nothing of the built-in player, the session or the program",
     {"replay/"},
     {},
     R"(^(autoplay|session|app)/)"},
    {"the session knows nothing of the built-in player or the program",
     {"session/"},
     {},
     R"(^(autoplay|app)/)"},
};

class HouseRulesTest : public ::testing::TestWithParam<Rule> {};

TEST_P(HouseRulesTest, HoldForEveryInclude) {
    const Rule& rule = GetParam();
    const std::regex forbidden(rule.forbidden);
    int checked = 0;
    for (const Include& inc : IncludesUnder(kSources)) {
        if (!Under(inc.file, rule.from) || Under(inc.file, rule.exempt)) continue;
        ++checked;
        EXPECT_FALSE(std::regex_search(inc.header, forbidden))
            << "src/" << inc.file << ":" << inc.line << " includes " << inc.header;
    }
    EXPECT_GT(checked, 0) << "the rule reads no file: the tree has moved";
}

INSTANTIATE_TEST_SUITE_P(Rules, HouseRulesTest, ::testing::ValuesIn(kRules),
                         lava::test::CaseName{});

// The rooms of the engine layer as the includes link them: room -> the other rooms it includes.
using RoomGraph = std::map<std::string, std::set<std::string>>;

RoomGraph EngineRooms() {
    static const std::regex room(R"(^platform/([^/]+)/)");
    RoomGraph graph;
    for (const Include& inc : IncludesUnder(kSources / "platform")) {
        std::smatch from, to;
        if (!std::regex_search(inc.file, from, room)) continue;
        graph[from[1]];
        if (std::regex_search(inc.header, to, room) && to[1] != from[1])
            graph[from[1]].insert(to[1]);
    }
    return graph;
}

// A loop of rooms, each including the next and the last the first; empty when there is none.
std::vector<std::string> FindLoop(const RoomGraph& graph) {
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> loop;
    std::function<bool(const std::string&)> visit = [&](const std::string& at) {
        marks[at] = Mark::OnPath;
        path.push_back(at);
        if (auto it = graph.find(at); it != graph.end()) {
            for (const std::string& next : it->second) {
                if (marks[next] == Mark::OnPath) {
                    loop.assign(std::find(path.begin(), path.end(), next), path.end());
                    return true;
                }
                if (marks[next] == Mark::Unseen && visit(next)) return true;
            }
        }
        path.pop_back();
        marks[at] = Mark::Done;
        return false;
    };
    for (const auto& [at, _] : graph)
        if (marks[at] == Mark::Unseen && visit(at)) break;
    return loop;
}

TEST(HouseRulesTest, ALoopOfRoomsIsFoundHoweverLong) {
    EXPECT_TRUE(FindLoop({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}).empty());
    EXPECT_EQ(FindLoop({{"a", {"b"}}, {"b", {"a"}}}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(FindLoop({{"a", {"b"}}, {"b", {"c"}}, {"c", {"d"}}, {"d", {"b"}}}),
              (std::vector<std::string>{"b", "c", "d"}));
}

TEST(HouseRulesTest, TheEngineRoomsIncludeOneAnotherWithoutALoop) {
    const RoomGraph graph = EngineRooms();
    ASSERT_GT(graph.size(), 1u) << "no room of the engine layer is read: the tree has moved";
    const std::vector<std::string> loop = FindLoop(graph);
    std::string shown;
    for (const std::string& room : loop) shown += room + " -> ";
    EXPECT_TRUE(loop.empty()) << "the rooms of src/platform/ include one another in a loop: "
                              << shown << (loop.empty() ? "" : loop.front());
}

TEST(HouseRulesTest, EveryEngineSourceLivesInTheFolderOfItsService) {
    for (const auto& entry : fs::directory_iterator(kSources / "platform"))
        EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "CMakeLists.txt")
            << entry.path() << " lies loose in src/platform/";
}

// A public engine header is the engine's manual: what it names in code (comments aside) is the
// engine's own. SDL and Box2D stay in .cpp files and in the internal headers.
TEST(HouseRulesTest, PublicEngineHeadersNameNoSdlOrBox2dType) {
    static const std::regex comment(R"(//[^\n]*|/\*[\s\S]*?\*/|"(\\.|[^"\\])*")");
    static const std::regex foreign(
        R"(\b(SDL_\w+|Mix_\w+|TTF_\w+|IMG_\w+|b2[A-Z]\w*)\b|#\s*include\s*<(SDL|box2d))");
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSources / "platform")) {
        const std::string file = fs::relative(entry.path(), kSources).string();
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        if (file.find("/detail/") != std::string::npos ||
            Under(file, {"platform/render/software/"}))
            continue;
        ++checked;
        const std::string code = std::regex_replace(ReadFile(entry.path()), comment, " ");
        std::smatch found;
        EXPECT_FALSE(std::regex_search(code, found, foreign))
            << "src/" << file << " names " << found.str();
    }
    EXPECT_GT(checked, 0) << "the rule reads no header: the tree has moved";
}

}  // namespace
