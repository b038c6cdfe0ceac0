// Resources by path ("Prefab/Floor", "Sounds/coin_picup", "PlayerSkin/hopper"), loaded once and
// cached. Each kind of resource registers a loader that knows its files under the content folder.
// A missing resource answers nullptr and logs its path once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace lava {

class Resources {
  public:
    explicit Resources(std::string contentDir);

    const std::string& ContentDir() const { return contentDir_; }
    // The file for a resource path with the given extension: <content>/<path><ext>.
    std::string FilePath(std::string_view path, std::string_view extension) const;

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(Resources&, const std::string& path)>;

    template <class T>
    void SetLoader(Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] =
            [loader](Resources& r, const std::string& path) -> std::shared_ptr<void> {
            return loader(r, path);
        };
    }

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }

    // Takes a resource its caller has already read, as its loader would have made it, so that the
    // file is not read again; one loaded before stays.
    template <class T>
    void Keep(std::string_view path, std::shared_ptr<T> resource) {
        cache_.try_emplace({std::type_index(typeid(T)), std::string(path)}, std::move(resource));
    }

    // Forgets everything cached (tests that rewrite content).
    void Clear() { cache_.clear(); }

  private:
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);

    std::string contentDir_;
    std::map<std::type_index, std::function<std::shared_ptr<void>(Resources&, const std::string&)>>
        loaders_;
    // By kind and path, hashed: every spawn looks up the pictures of its sprites, whose paths
    // share their beginnings, and does so by a path not copied into a key.
    struct KeyHash {
        using is_transparent = void;
        template <class Key>
        size_t operator()(const Key& key) const {
            return key.first.hash_code() ^ std::hash<std::string_view>()(key.second);
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.first == b.first && std::string_view(a.second) == std::string_view(b.second);
        }
    };
    std::unordered_map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, KeyHash,
                       KeyEqual>
        cache_;
};

}  // namespace lava
