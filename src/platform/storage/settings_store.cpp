/*
 * Loads the settings into memory when the store is built, answers lookups from there, and
 * serialises the full set after a change. Open takes the folder lock, reads the file and has Load
 * pass its entries to Take: usable ones go to values_, the rest at most as JSON text to dropped_,
 * which Save does not write. A damaged file goes through KeepAside, whose answer decides whether
 * Open starts the backend and sets saves_. While saves_ is false, Save and Flush do nothing.
 */
#include "platform/storage/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/log.h"
#include "platform/storage/detail/folder_lock.h"
#include "platform/storage/json_entries.h"
#include "platform/storage/json_text.h"
#include "platform/storage/settings_backend.h"

namespace lava {

namespace {

using Json = nlohmann::json;

constexpr const char* kFileName = "settings.json";
constexpr const char* kLockName = "settings.json.lock";
// Deeper values are only named: writing them out could overflow the stack.
constexpr int kMaxKeptDepth = 32;

// Only whole numbers count: 3.0 is parsed as a float and fails. The unsigned kind is tested first
// because a number above the int64_t range would wrap when read as signed: 18446744073709551615
// would come out as -1 and pass.
bool FitsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    }
    if (!value.is_number_integer()) return false;
    const int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// What a dropped value holds, for the log line. A list or an object is only named: written out, one
// nested deeply enough in a damaged file would overflow the stack.
std::string Describe(const Json& value) {
    if (value.is_structured()) return std::string("a JSON ") + value.type_name();
    return value.dump().substr(0, 80);
}

// The limit also bounds this function's own recursion. A list or object uses up one level even
// when empty, so with depth 1 [5] passes and [[]] does not.
bool NestedAtMost(const Json& value, int depth) {
    if (!value.is_structured()) return true;
    if (depth == 0) return false;
    return std::all_of(value.begin(), value.end(),
                       [&](const Json& inner) { return NestedAtMost(inner, depth - 1); });
}

std::string Megabytes(size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

SettingsStore::SettingsStore(const std::string& dataDir, SettingsLimits limits)
    : limits_(std::move(limits)) {
    if (!dataDir.empty()) Open(dataDir);
}

// Defined here, where the types behind the unique_ptr members are complete. Members go in reverse
// order of declaration, so backend_ is destroyed before lock_ and the folder stays held until the
// backend is done.
SettingsStore::~SettingsStore() = default;

bool SettingsStore::InUseElsewhere(const std::string& dataDir) {
    return storage_detail::FolderLock(dataDir, kLockName).HeldElsewhere();
}

void SettingsStore::Open(const std::string& dataDir) {
    path_ = dataDir + "/" + kFileName;
    backend_ = MakeSettingsBackend();
    lock_ = std::make_unique<storage_detail::FolderLock>(dataDir, kLockName);
    // The other copy's saves replace the file in one step, so reading it is safe; moving or
    // writing anything is not.
    const bool shared = heldElsewhere_ = lock_->HeldElsewhere();
    if (shared) {
        Log::Error("the data folder " + dataDir +
                   " is in use by another copy of the game; this one plays without saving");
    }
    const BoundedFileRead read = backend_->Read(path_, limits_.fileBytes);
    // Starts false in a shared folder, and the cases below can only clear it; a missing file
    // leaves it as it is.
    bool mayReplace = !shared;
    switch (read.kind) {
        case BoundedFileRead::Kind::Missing:
            break;
        case BoundedFileRead::Kind::Read:
            if (!Load(read.text, shared)) mayReplace = false;
            if (mayReplace) {
                path_ = read.realPath;
                readText_ = read.text;
            }
            break;
        case BoundedFileRead::Kind::Unreadable:
            Log::Error("cannot read " + path_ + ": " + read.why +
                       "; the game plays without saving and leaves the file as it is");
            mayReplace = false;
            break;
        case BoundedFileRead::Kind::NotARegularFile:
        case BoundedFileRead::Kind::TooBig:
            if (!KeepAside(read.why, shared)) mayReplace = false;
            break;
    }
    if (!mayReplace) return;
    backend_->StartSaving(path_);
    saves_ = true;
}

bool SettingsStore::Load(const std::string& text, bool shared) {
    const JsonEntries split = SplitJsonObject(text);
    if (!split.object) {
        // Parsed whole only to word the reason. With exceptions off, bad text gives a discarded
        // value instead of throwing.
        const Json parsed = Json::parse(text, nullptr, false);
        return KeepAside(parsed.is_discarded() ? std::string("it is no JSON")
                                               : std::string("it holds a JSON ") +
                                                     parsed.type_name() + ", not an object",
                         shared);
    }
    // One entry that cannot be read costs only its key: the others are used, and the file is
    // kept aside whole for what was lost.
    std::vector<std::string> problems;
    if (!split.whole) problems.push_back("it is no whole JSON object");
    // Keys whose value could be parsed, including those Take then drops, so a repeat is noticed
    // even when the first value reached neither map.
    std::set<std::string, std::less<>> seen;
    for (const JsonEntry& entry : split.entries) {
        std::string key, why;
        if (!ReadJsonKey(entry.key, key, why)) {
            problems.push_back(why + " (" + std::string(entry.key.substr(0, 40)) + ")");
            continue;
        }
        const Json value = Json::parse(entry.value, nullptr, false);
        // Tested before the key goes into seen: after "a": 1, a second "a" with an unreadable
        // value leaves the 1 in use.
        if (value.is_discarded()) {
            problems.push_back("the value of \"" + key + "\" cannot be read");
            continue;
        }
        // The last of a key given twice wins; what the earlier held is in the copy kept aside.
        if (!seen.insert(key).second) {
            problems.push_back("\"" + key + "\" is given more than once, the last is used");
            // Take uses emplace, which leaves an existing entry alone, so the earlier value must
            // go first. Both maps are cleared because the kinds may differ: 1 followed by 2.5
            // moves the key from values_ to dropped_.
            values_.erase(key);
            dropped_.erase(key);
        }
        Take(key, value);
    }
    if (problems.empty()) return true;
    std::string why;
    for (const std::string& problem : problems) why += (why.empty() ? "" : "; ") + problem;
    return KeepAside(why, shared);
}

void SettingsStore::Take(const std::string& key, const Json& value) {
    const bool unbounded = std::find(limits_.unboundedKeys.begin(), limits_.unboundedKeys.end(),
                                     key) != limits_.unboundedKeys.end();
    if (value.is_string() && !unbounded &&
        value.get_ref<const std::string&>().size() > limits_.valueBytes) {
        // Named only: the log reaches the terminal, and the value is no text to show anyone.
        Log::Error(path_ + ": dropping \"" + key + "\", which holds more than the " +
                   Megabytes(limits_.valueBytes) + " a value may");
    } else if (value.is_string()) {
        values_.emplace(key, value.get<std::string>());
    } else if (FitsInt(value)) {
        values_.emplace(key, value.get<int>());
    } else {
        Log::Error(path_ + ": dropping \"" + key + "\", which holds " + Describe(value) +
                   ", neither a string nor a 32-bit integer");
        if (NestedAtMost(value, kMaxKeptDepth)) {
            // The replace handler swaps invalid UTF-8 for U+FFFD where dump would otherwise throw.
            // The bound applies to this text, not to the value as the file spelled it.
            std::string json = value.dump(-1, ' ', false, Json::error_handler_t::replace);
            if (unbounded || json.size() <= limits_.valueBytes)
                dropped_.emplace(key, std::move(json));
        }
    }
}

bool SettingsStore::KeepAside(const std::string& why, bool shared) {
    if (shared) {
        Log::Error("cannot use " + path_ + " (" + why +
                   "); left to the copy of the game that holds it");
        return false;
    }
    // A second bad file in the same second must not replace the first one kept aside.
    const std::string stamped = path_ + ".bad-" + std::to_string(std::time(nullptr));
    std::string aside = stamped;
    for (int n = 2; backend_->Exists(aside); ++n) aside = stamped + "-" + std::to_string(n);
    std::string refused;
    if (backend_->Move(path_, aside, refused)) {
        Log::Error("cannot use " + path_ + " (" + why + "); kept aside as " + aside +
                   (values_.empty() && dropped_.empty()
                        ? ", the settings start empty"
                        : ", the keys that could be read are used"));
        return true;
    }
    Log::Error("cannot use " + path_ + " (" + why + ") nor keep it aside as " + aside + " (" +
               refused + "); the game plays without saving");
    // The file stays in place and false stops saving; unlike in a shared folder, the entries
    // already read are forgotten, so lookups answer their fallbacks.
    values_.clear();
    dropped_.clear();
    return false;
}

bool SettingsStore::Flush() {
    // The order matters: an in-memory store has no backend_, and saves_ is false for it.
    return saves_ && backend_->Flush();
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

// values_ is asked first because setting a key leaves its dropped_ entry behind: after SetString
// on a key that held 2.5, the answer is nullopt, not "2.5".
std::optional<std::string> SettingsStore::GetNonStringJson(std::string_view key) const {
    if (const auto found = values_.find(key); found != values_.end()) {
        if (const int* value = std::get_if<int>(&found->second)) return std::to_string(*value);
        return std::nullopt;
    }
    const auto found = dropped_.find(key);
    if (found == dropped_.end()) return std::nullopt;
    return found->second;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    // A text saved again (the profile, on every coin) is written over the one it replaces.
    const auto found = values_.find(key);
    // Null for a new key and for one holding an int; both take the insert_or_assign path, which
    // can change the kind.
    std::string* kept = found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
    if (kept)
        kept->assign(value);
    else
        values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    Save();
}

void SettingsStore::Save() {
    if (!saves_) return;
    // Written over the last save's text, whose storage is kept; the backend takes a copy.
    std::string& text = saveText_;
    text.assign(1, '{');
    // The map is sorted by key, so equal contents give equal text, which the comparison with
    // readText_ relies on. Keys a = 1 and b = "x" give {"a":1,"b":"x"}; the size test skips the
    // comma while only the brace is there.
    for (const auto& [key, value] : values_) {
        if (text.size() > 1) text += ',';
        AppendJsonString(text, key);
        text += ':';
        if (const int* number = std::get_if<int>(&value)) {
            text += std::to_string(*number);
        } else {
            AppendJsonString(text, std::get<std::string>(value));
        }
    }
    text += '}';
    // An equal text keeps readText_ for the next save. The first different one clears it for good:
    // going from 1 to 2 and back to 1 must write twice, since the file is given 2 in between.
    if (readText_ && text == *readText_) return;
    readText_.reset();
    backend_->Write(text);
}

}  // namespace lava
