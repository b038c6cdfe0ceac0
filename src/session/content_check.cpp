/*
 * Checks the game's content twice: its files before the scene is built, and the built scene
 * afterwards. CheckEssentialContent walks the scene and the run templates with a ContentReader,
 * which parses each file once and follows template names from file to file; when all pass, the
 * parsed files move to the resources. CheckSceneCanPlay looks at the live game objects and uses a
 * reader only to word its errors. ContentDirFromEnvironment stands apart and settles which folder
 * is named by the environment.
 */
#include "session/content_check.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_json.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"
#include "platform/storage/bounded_file.h"
#include "platform/storage/json_entries.h"
#include "ui/main_ui_mgr.h"

namespace lava::session {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kContentDirVariable = "LAVA_CONTENT_DIR";

// Without these no run can start: no character to climb, or no floor to climb onto.
struct RunTemplate {
    const char* path;
    const char* controller;
};
// The player must stay first: CheckSceneCanPlay blames entry 0 when no character was made.
constexpr RunTemplate kRunTemplates[] = {{"Prefab/Player", "PlayerCtrl"},
                                         {"Prefab/Floor", "FloorCtrl"}};

std::string Listed(const std::vector<std::string>& names) {
    constexpr size_t kShown = 5;
    std::string list;
    // Seven names give the first five, then "and 2 more".
    for (size_t i = 0; i < names.size() && i < kShown; ++i) list += (i ? ", " : "") + names[i];
    if (names.size() > kShown) list += " and " + std::to_string(names.size() - kShown) + " more";
    return list;
}

// The checks answer with false or nullptr and leave the reason in error_. A later failure
// overwrites it, so callers stop at the first one.
class ContentReader {
  public:
    explicit ContentReader(fs::path dir) : dir_(std::move(dir)) {}

    const std::string& Error() const { return error_; }

    // The file of a resource path read as a JSON object; nullptr (and the error) when it is not.
    const Json* Read(const std::string& path) {
        // Only files that passed are kept, so a template named by many nodes is read and parsed
        // once.
        if (auto known = read_.find(path); known != read_.end()) return &known->second;
        const fs::path file = FileOf(path);
        std::error_code failure;
        // With the error code, a path that cannot be looked up counts as missing instead of
        // throwing.
        if (!fs::exists(file, failure)) return Fail(file, "is missing");
        if (!fs::is_regular_file(file, failure)) return Fail(file, "is not a file");
        // Read whole at once, as the scene's loader reads it: the kind and the size first.
        const BoundedFileRead read = ReadBoundedFile(file.string(), kMostContentFileBytes);
        if (read.kind != BoundedFileRead::Kind::Read)
            return Fail(file, "cannot be read: " + read.why);
        const std::string& text = read.text;
        if (text.empty()) return Fail(file, "is empty");
        // Measured on the raw text, before parsing. It also bounds how deep CheckNode and Carries
        // recurse within one file.
        if (JsonNestingDepth(text) > kMostContentNesting)
            return Fail(file, "nests deeper than the " + std::to_string(kMostContentNesting) +
                                  " levels content may");
        // Exceptions are turned off here: bad JSON comes back as a discarded value.
        Json json = Json::parse(text, nullptr, false);
        if (json.is_discarded()) return Fail(file, "is not valid JSON (damaged or cut short)");
        if (!json.is_object()) return Fail(file, "does not hold a JSON object");
        // The pointer holds until TakeRead empties the map; CheckTemplate walks this value while
        // nested reads add more files.
        return &read_.emplace(path, std::move(json)).first->second;
    }

    // Every template the node and its children name can be read, and none names itself.
    bool CheckNode(const Json& node, std::vector<std::string>& chain) {
        // What is not an object names no template, so it passes; a "template" that is not a string
        // is passed over as well.
        if (!node.is_object()) return true;
        if (auto it = node.find("template"); it != node.end() && it->is_string()) {
            if (!CheckTemplate(it->get<std::string>(), chain)) return false;
        }
        if (auto it = node.find("children"); it != node.end() && it->is_array())
            for (const Json& child : *it)
                if (!CheckNode(child, chain)) return false;
        return true;
    }

    bool CheckTemplate(const std::string& path, std::vector<std::string>& chain) {
        // The chain holds the templates open at this moment, outermost first. If A names B and B
        // names A, the second A is found in {A, B} and fails. This must come before Read, whose
        // kept answer would let the loop go on without end.
        for (const std::string& open : chain)
            if (open == path) {
                Fail(FileOf(path), "is built from itself");
                return false;
            }
        const Json* root = Read(path);
        if (!root) return false;
        chain.push_back(path);
        const bool ok = CheckNode(*root, chain);
        // Closed again, so two nodes side by side may name the same template.
        chain.pop_back();
        return ok;
    }

    // The node or anything below it, nested templates included, has a component of this type.
    bool Carries(const Json& node, const std::string& type) {
        // Call this only on what CheckTemplate has passed: it keeps no chain, so templates that
        // name each other would recurse forever.
        if (!node.is_object()) return false;
        if (auto it = node.find("template"); it != node.end() && it->is_string())
            if (const Json* nested = Read(it->get<std::string>()); nested && Carries(*nested, type))
                return true;
        if (auto it = node.find("components"); it != node.end() && it->is_array())
            for (const Json& component : *it)
                if (component.is_object() && component.value("type", Json()) == type) return true;
        if (auto it = node.find("children"); it != node.end() && it->is_array())
            for (const Json& child : *it)
                if (Carries(child, type)) return true;
        return false;
    }

    // Every file read so far, by resource path; the reader forgets them.
    std::map<std::string, Json> TakeRead() { return std::exchange(read_, {}); }

    fs::path FileOf(const std::string& path) const { return dir_ / (path + ".json"); }

    // Returns nullptr so that Read can fail in one statement.
    std::nullptr_t Fail(const fs::path& file, const std::string& what) {
        error_ = "the content file " + file.string() + " " + what;
        return nullptr;
    }

  private:
    fs::path dir_;
    std::map<std::string, Json> read_;  // a map, so what Read answered stays where it is
    std::string error_;
};

}  // namespace

bool ContentDirFromEnvironment(const std::string& scene, std::string& dir, std::string& error) {
    // Cleared first, so the folder is empty both when the variable is unset and when the check
    // fails.
    dir.clear();
    const char* value = std::getenv(kContentDirVariable);
    if (!value || !*value) return true;
    std::error_code failure;
    // Made absolute, so a later change of the working directory does not move it.
    const fs::path folder = fs::absolute(value, failure);
    const std::string named = std::string(kContentDirVariable) + "=" + value;
    if (failure || !fs::is_directory(folder, failure)) {
        error = named + " names no folder";
        return false;
    }
    // For the scene Scenes/Main this looks for Scenes/Main.json inside the folder.
    if (const fs::path file = folder / (scene + ".json"); !fs::is_regular_file(file, failure)) {
        error = named + " holds no scene: " + file.lexically_normal().string() + " is missing";
        return false;
    }
    dir = folder.lexically_normal().string();
    return true;
}

bool CheckEssentialContent(Resources& resources, const std::string& scene, std::string& error) {
    ContentReader content(resources.ContentDir());
    const auto failed = [&] {
        error = content.Error();
        return false;
    };
    const Json* file = content.Read(scene);
    if (!file) return failed();
    const auto objects = file->find("objects");
    if (objects == file->end() || !objects->is_array() || objects->empty()) {
        content.Fail(content.FileOf(scene), "has no objects");
        return failed();
    }
    // The scene opens the chain, so a template that names the scene's own file is caught as a
    // loop.
    std::vector<std::string> chain{scene};
    for (const Json& object : *objects)
        if (!content.CheckNode(object, chain)) return failed();
    // The run templates are roots of their own, not parts of the scene.
    chain.clear();
    for (const RunTemplate& run : kRunTemplates) {
        if (!content.CheckTemplate(run.path, chain)) return failed();
        // Read cannot give nullptr here: CheckTemplate has just read this path, and the kept
        // answer comes back.
        if (!content.Carries(*content.Read(run.path), run.controller)) {
            content.Fail(content.FileOf(run.path), std::string("has no ") + run.controller);
            return failed();
        }
    }
    // Reached only when every check passed, so a failure hands nothing to the resources. The
    // scene's own file is among those kept.
    for (auto& [path, root] : content.TakeRead())
        resources.Keep(path,
                       std::make_shared<ObjectTemplate>(ObjectTemplate{path, std::move(root)}));
    return true;
}

bool CheckSceneCanPlay(Engine& engine, const std::string& scene, std::string& error) {
    const std::string& dir = engine.GetResources().ContentDir();
    ContentReader content(dir);
    const game::GameCtrl* game = game::GameCtrl::Instance;
    const game::MainUIMgr* screens = game::MainUIMgr::Instance;
    // The order matters: each test relies on the ones before it, as the game's fields are read
    // only once game is known to be set. The first fault found is the one reported.
    if (!screens)
        content.Fail(content.FileOf(scene), "has no screen manager (MainUIMgr)");
    else if (!screens->Missing().empty())
        content.Fail(content.FileOf(scene),
                     "and its parts lack widgets the screens need: " + Listed(screens->Missing()));
    else if (!game)
        content.Fail(content.FileOf(scene), "has no game controller (GameCtrl)");
    else if (!game->mainCam || !game->water || !game->FirstFloor())
        content.Fail(content.FileOf(scene), "lacks the main camera, the lava or Floor1");
    else if (!game->Player())
        content.Fail(content.FileOf(kRunTemplates[0].path), "gave no character");
    // The reader is new and reads nothing here, so an empty error means that no branch above was
    // taken.
    error = content.Error();
    return error.empty();
}

}  // namespace lava::session
