/*
 * Takes a content file through a bounded read, a nesting check on the raw text, the parse and a
 * check that the root is an object, stopping at the first that fails. A caller that gets a value
 * can therefore look up keys in it without checking its type again.
 */
#include "platform/scene/content_json.h"

#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "platform/storage/bounded_file.h"
#include "platform/storage/json_entries.h"

namespace lava {

std::optional<nlohmann::json> LoadContentJson(Resources& resources, const std::string& path,
                                              const std::string& extension) {
    const std::string file = path + extension;
    const BoundedFileRead read =
        ReadBoundedFile(resources.FilePath(path, extension), kMostContentFileBytes);
    if (read.kind == BoundedFileRead::Kind::Missing) return std::nullopt;
    if (read.kind != BoundedFileRead::Kind::Read) {
        Log::Error("content file " + file + " cannot be read: " + read.why);
        return std::nullopt;
    }
    if (JsonNestingDepth(read.text) > kMostContentNesting) {
        Log::Error("content file " + file + " nests deeper than the " +
                   std::to_string(kMostContentNesting) + " levels content may");
        return std::nullopt;
    }
    // With exceptions off, malformed text comes back as a discarded value, which the next check
    // refuses together with arrays and bare values.
    nlohmann::json root = nlohmann::json::parse(read.text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("content file " + file + " is not a JSON object");
        return std::nullopt;
    }
    return root;
}

}  // namespace lava
