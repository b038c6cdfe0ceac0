#include "platform/storage/settings_store.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace lava {

namespace {

using Json = nlohmann::json;

void AppendJsonString(std::string& out, std::string_view text) {
    out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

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

// False with errno set when the file is missing or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    const bool ok = !std::ferror(file);
    const int readError = errno;
    std::fclose(file);
    errno = readError;
    return ok;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& dataDir)
    : writer_(dataDir.empty() ? std::string() : dataDir + "/settings.json") {
    if (!InMemoryOnly()) Load();
}

void SettingsStore::Load() {
    std::string text;
    if (!ReadWholeFile(FilePath(), text)) {
        if (errno != ENOENT) {
            Log::Error("cannot read " + FilePath() + ": " + std::strerror(errno) +
                       "; the settings start empty");
        }
        return;
    }
    Json parsed;
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception& e) {
        KeepAside(e.what());
        return;
    }
    if (!parsed.is_object()) {
        KeepAside(std::string("it holds a JSON ") + parsed.type_name() + ", not an object");
        return;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (FitsInt(value)) {
            values_.emplace(key, value.get<int>());
        } else {
            Log::Error(FilePath() + ": dropping \"" + key + "\", which holds " + Describe(value) +
                       ", neither a string nor a 32-bit integer");
        }
    }
}

void SettingsStore::KeepAside(const std::string& why) {
    // A second bad file in the same second must not replace the first one kept aside.
    const std::string stamped = FilePath() + ".bad-" + std::to_string(std::time(nullptr));
    std::string aside = stamped;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = stamped + "-" + std::to_string(n);
    if (std::rename(FilePath().c_str(), aside.c_str()) == 0) {
        Log::Error("cannot use " + FilePath() + " (" + why + "); kept aside as " + aside +
                   ", the settings start empty");
    } else {
        Log::Error("cannot use " + FilePath() + " (" + why + ") nor keep it aside as " + aside +
                   " (" + std::strerror(errno) + "); the settings start empty");
    }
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

void SettingsStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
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
    if (InMemoryOnly()) return;
    std::string text = "{";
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
    writer_.Write(std::move(text));
}

}  // namespace lava
