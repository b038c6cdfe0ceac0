// The content folder the program plays from, and the content it cannot play without, checked
// before anything is built from it: a damaged file then ends the program with the file's name
// instead of a crash, or a run that never starts.
#pragma once

#include <string>

namespace lava {
class Engine;
class Resources;
}  // namespace lava

namespace lava::session {

// LAVA_CONTENT_DIR, made absolute; empty when the variable is unset or empty (the built-in
// folder serves then). False, with the reason, when it names no folder that holds `scene`.
bool ContentDirFromEnvironment(const std::string& scene, std::string& dir, std::string& error);

// The scene and every template it is built from, then the character and floor templates: each
// must be a readable JSON object, and the two templates must carry the character's and the
// floor's controllers, without which no run can start. False with the file and what is wrong.
// What passes is handed to the resources as the templates read, so the scene is built from it
// without reading and parsing every file a second time.
bool CheckEssentialContent(Resources& resources, const std::string& scene, std::string& error);

// After the scene is loaded: it built the screens with every widget they look up, and a game
// controller that found its camera, lava and first floor, and cloned its character. False with the
// file to blame.
bool CheckSceneCanPlay(Engine& engine, const std::string& scene, std::string& error);

}  // namespace lava::session
