// Reads a JSON content file by resource path (<content>/<path>.json, or another extension) for
// every loader of JSON content: scenes, templates, mixers, drawings and animations. A missing file
// answers nothing quietly (Resources logs the path); anything else that is no JSON object is
// logged here: no regular file (a pipe, a device), a file over 16 MB, or one nested deeper than any
// content's tree may be, which building it would take the stack for.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lava {

class Resources;

inline constexpr size_t kMostContentFileBytes = size_t{16} << 20;
// The game's own content nests 15 deep at most.
inline constexpr size_t kMostContentNesting = 64;

std::optional<nlohmann::json> LoadContentJson(Resources& resources, const std::string& path,
                                              const std::string& extension = ".json");

}  // namespace lava
