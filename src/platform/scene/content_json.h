// Reads a JSON content file by resource path (<content>/<path>.json) for the drawing and
// animation loaders. A missing file answers nothing quietly (Resources logs the path); a file
// that is not a JSON object is logged here.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lava {

class Resources;

std::optional<nlohmann::json> LoadContentJson(Resources& resources, const std::string& path);

}  // namespace lava
