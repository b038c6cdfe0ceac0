#include "platform/scene/resources.h"

#include "platform/core/log.h"

namespace lava {

Resources::Resources(std::string contentDir) : contentDir_(std::move(contentDir)) {}

std::string Resources::FilePath(std::string_view path, std::string_view extension) const {
    std::string file = contentDir_;
    file += '/';
    file += path;
    file += extension;
    return file;
}

namespace {

// A path of the content's own: none that starts at the root or holds a "..", which a
// damaged or hostile content file could aim at any file of the machine.
bool InsideContent(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != path.npos) return false;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return false;
        path = slash == path.npos ? std::string_view() : path.substr(slash + 1);
    }
    return true;
}

}  // namespace

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    if (auto it = cache_.find(std::make_pair(type, path)); it != cache_.end()) return it->second;
    auto key = std::make_pair(type, std::string(path));
    std::shared_ptr<void> loaded;
    const bool inside = InsideContent(path);
    if (auto loader = loaders_.find(type); inside && loader != loaders_.end())
        loaded = loader->second(*this, key.second);
    // Cache misses too, so a missing resource is logged once and not searched for every frame.
    if (!inside)
        Log::Error("resource path leaves the content folder: " + key.second);
    else if (!loaded)
        Log::Error("resource not found: " + key.second);
    cache_.emplace(std::move(key), loaded);
    return loaded;
}

}  // namespace lava
