// The game's small key-value store of strings and integers, kept as one JSON object in
// <data folder>/settings.json. A change applies in memory at once and is saved right away: the
// caller only serialises the store, the platform's backend keeps the text (see SettingsBackend).
//
// Nothing the store could not read is ever replaced:
// - a folder, pipe or device in the file's place, or a file over the size bound, is kept aside as
//   settings.json.bad-<unix time> and the store starts empty;
// - so is a file that is no JSON object; but of an object damaged in places (a value that cannot
//   be read, a key given twice, text cut short or running on) the entries that can be read are
//   used (the last of a key given twice), the file is kept aside whole all the same, and the log
//   names what was wrong;
// - a file that is there but cannot be read (an I/O error, no permission, a link to nothing) is
//   left as it is, and the store plays on in memory without saving;
// - so is a data folder another running copy of the game holds (settings.json.lock).
// Values other than strings and 32-bit integers, and values over the value bound, are dropped with
// a log line naming their key. A save that fails is logged once and the game runs on with the
// values in memory. A link to a regular file is followed: saves go to the file it points to.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lava {

class SettingsBackend;

namespace storage_detail {
class FolderLock;
}

struct SettingsLimits {
    size_t fileBytes = size_t{16} << 20;
    size_t valueBytes = size_t{1} << 20;
    // Keys whose values may be of any size (losing them would cost the player more than the disk).
    std::vector<std::string> unboundedKeys;
};

class SettingsStore {
  public:
    // The folder must exist; the store never creates it. An empty folder keeps the values in
    // memory only (tests and throwaway runs).
    explicit SettingsStore(const std::string& dataDir, SettingsLimits limits = {});
    // Waits for the last save to reach the disk, then lets go of the folder.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // True when another running copy of the game holds the folder. Asked before the folder is
    // used at all, to tell the player; a store opened there anyway saves nothing.
    static bool InUseElsewhere(const std::string& dataDir);

    // False for an in-memory store and for one that must leave the file as it is.
    bool Saves() const { return saves_; }
    // Whether another running copy held the folder when this store opened it. Asked again once
    // the store holds the folder: two copies that both found it free an instant before cannot
    // both hold it now.
    bool HeldElsewhere() const { return heldElsewhere_; }

    bool HasKey(std::string_view key) const;
    // A key that is missing or holds the other kind of value answers the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // The JSON text the file held under the key when that was no string and the key has not been
    // set since: an integer, or a value the store dropped (at hand for this run only, unless it was
    // nested too deep or over the bound).
    std::optional<std::string> GetNonStringJson(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Waits until every change so far is on disk; false when the last save failed or the store
    // does not save.
    bool Flush();

    // The file saves go to; empty for an in-memory store.
    const std::string& FilePath() const { return path_; }

  private:
    using Value = std::variant<int, std::string>;

    void Open(const std::string& dataDir);
    // Both answer false when the file could not be kept aside: it must then not be saved over.
    // A `shared` folder is another copy's to tidy: nothing in it is moved.
    bool Load(const std::string& text, bool shared);
    bool KeepAside(const std::string& why, bool shared);
    // One entry read from the file, kept or dropped by the kind and size of its value.
    void Take(const std::string& key, const nlohmann::json& value);
    void Save();

    SettingsLimits limits_;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> dropped_;
    std::unique_ptr<storage_detail::FolderLock> lock_;
    std::unique_ptr<SettingsBackend> backend_;
    bool saves_ = false;
    bool heldElsewhere_ = false;
    // The text the file held when read, until the first save is handed over: a save of that same
    // text (a start that changes nothing) would only rewrite it.
    std::optional<std::string> readText_;
    std::string saveText_;
};

}  // namespace lava
