/*
 * Opens and parses a content file, returning a value only when its top level is an object.
 */
#include "platform/scene/content_json.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/scene/resources.h"

namespace lava {

std::optional<nlohmann::json> LoadContentJson(Resources& resources, const std::string& path) {
    std::ifstream in(resources.FilePath(path, ".json"));
    if (!in) return std::nullopt;
    // With exceptions off, malformed text comes back as a discarded value for the check below.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("content file " + path + ".json is not a JSON object");
        return std::nullopt;
    }
    return root;
}

}  // namespace lava
