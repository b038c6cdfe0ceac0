// settings.json as any file on the player's disk may hold it. A store opened on it must keep every
// string and 32-bit integer of a JSON object, drop the rest, set a bad file aside unchanged, and
// save a file that a fresh store reads back to the same values.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "fuzz_support.h"
#include "platform/core/log.h"
#include "platform/storage/settings_store.h"

namespace {

using lava::fuzz::Require;

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Expected = std::map<std::string, std::variant<int, std::string>>;

// One folder for the whole run, removed at exit so repeated runs leave nothing in the temp folder.
struct TempFolder {
    TempFolder() {
        lava::Log::SetEchoToStderr(false);
        std::string pattern = (fs::temp_directory_path() / "lava_fuzz_settings.XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr, "cannot make a temp folder");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& Folder() {
    static const TempFolder folder;
    return folder.path;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ValidUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// What the store should hold, by the same parser: this checks the store's own rules, not JSON.
bool ExpectedValues(const std::string& text, Expected& out) {
    const Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_object()) return false;
    for (const auto& [key, value] : parsed.items()) {
        if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())) {
                out[key] = int(value.get<uint64_t>());
            }
        } else if (value.is_number_integer()) {
            const int64_t v = value.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max()) {
                out[key] = int(v);
            }
        }
    }
    return true;
}

void CheckHolds(const lava::SettingsStore& store, const Expected& expected, const char* keyLost) {
    for (const auto& [key, value] : expected) {
        Require(store.HasKey(key), keyLost);
        if (const int* number = std::get_if<int>(&value)) {
            Require(store.GetInt(key, *number ^ 1) == *number, "integer changed");
            Require(store.GetString(key, "<other kind>") == "<other kind>", "integer read as text");
        } else {
            Require(store.GetString(key) == std::get<std::string>(value), "string changed");
            Require(store.GetInt(key, 12345) == 12345, "string read as integer");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder / "settings.json";
    std::ofstream(file, std::ios::binary).write(text.data(), std::streamsize(text.size()));

    Expected expected;
    const bool readable = ExpectedValues(text, expected);
    {
        lava::SettingsStore store(folder.string());
        CheckHolds(store, expected, "a key was lost in the load");
        if (!readable) {
            Require(!fs::exists(file), "an unreadable file was left in place");
            size_t asideCount = 0;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().filename() == "settings.json.lock") continue;
                ++asideCount;
                Require(entry.path().filename().string().starts_with("settings.json.bad-"),
                        "an unreadable file was not kept aside under its own name");
                Require(ReadFile(entry.path()) == text, "the file kept aside differs");
            }
            Require(asideCount == 1, "the unreadable file was not kept aside");
        }
        // A value straight from the input, so it may be invalid UTF-8.
        const std::string key = "fuzz:text";
        const std::string value = text.substr(text.size() / 2, 40);
        store.SetString(key, value);
        store.SetInt("fuzz:number", std::numeric_limits<int>::min());
        Require(store.Flush(), "the save failed");
        Require(store.GetString(key) == value, "a set string reads back changed");
        if (ValidUtf8(value)) expected[key] = value;  // must reach the disk unchanged
        expected["fuzz:number"] = std::numeric_limits<int>::min();
    }

    const Json saved = Json::parse(ReadFile(file), nullptr, false);
    Require(saved.is_object(), "the saved file is no JSON object");
    lava::SettingsStore reopened(folder.string());
    CheckHolds(reopened, expected, "a key was lost across a restart");
    Require(reopened.HasKey("fuzz:text"), "the set key is lost after a restart");
    return 0;
}
