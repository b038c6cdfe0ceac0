// The game's small key-value store of strings and integers, kept as one JSON object in
// <data folder>/settings.json. A change applies in memory at once and is saved right away: the
// caller only serialises the store, a background thread puts it on disk (see AsyncFileWriter).
//
// A file that cannot be read as a JSON object is kept aside as settings.json.bad-<unix time> and
// the store starts empty; values other than strings and 32-bit integers are dropped with a log
// line. A save that fails is logged once and the game runs on with the values in memory.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/async_file_writer.h"

namespace lava {

class SettingsStore {
  public:
    // The folder must exist; the store never creates it. An empty folder keeps the values in
    // memory only (tests and throwaway runs).
    explicit SettingsStore(const std::string& dataDir);
    bool InMemoryOnly() const { return writer_.Path().empty(); }
    // Waits for the last save to reach the disk.
    ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    // A key that is missing or holds the other kind of value answers the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Waits until every change so far is on disk; false when the last save failed.
    bool Flush() { return writer_.Flush(); }

    const std::string& FilePath() const { return writer_.Path(); }

  private:
    using Value = std::variant<int, std::string>;

    void Load();
    void KeepAside(const std::string& why);
    void Save();

    std::map<std::string, Value, std::less<>> values_;
    AsyncFileWriter writer_;
};

}  // namespace lava
