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

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    if (auto it = cache_.find(std::make_pair(type, path)); it != cache_.end()) return it->second;
    auto key = std::make_pair(type, std::string(path));
    std::shared_ptr<void> loaded;
    if (auto loader = loaders_.find(type); loader != loaders_.end())
        loaded = loader->second(*this, key.second);
    // Cache misses too, so a missing resource is logged once and not searched for every frame.
    if (!loaded) Log::Error("resource not found: " + key.second);
    cache_.emplace(std::move(key), loaded);
    return loaded;
}

}  // namespace lava
