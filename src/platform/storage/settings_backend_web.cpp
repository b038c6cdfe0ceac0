// The browser's settings backend: the page's local storage, each text stored under its file's
// path, so a reload finds the profile where the last visit left it.
#include <emscripten.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/storage/settings_backend.h"

namespace lava {

namespace {

// Storage can be missing or refuse (a private window, a full quota): then nothing is kept.
// clang-format off
// The text as UTF-8 with its length, which a NUL inside it does not cut short.
EM_JS(char*, LavaStorageGet, (const char* name, int* length), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(name));
        if (text === null) return 0;
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        HEAP32[length >> 2] = size - 1;
        return out;
    } catch (e) {
        return 0;
    }
});

// Within the page's storage, the text itself: a copy kept aside of a damaged store stays as it
// was, unit for unit, where a trip through UTF-8 would cut it at a NUL or mend a lone surrogate.
EM_JS(int, LavaStorageMove, (const char* from, const char* to), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(from));
        if (text === null) return 0;
        window.localStorage.setItem(UTF8ToString(to), text);
        window.localStorage.removeItem(UTF8ToString(from));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, LavaStorageSet, (const char* name, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// The page tells the player, once a visit (web/app.js).
EM_JS(void, LavaTellStorageRefused, (), {
    if (window.lavaStorageRefused) window.lavaStorageRefused();
});

// clang-format on

class BrowserSettingsBackend final : public SettingsBackend {
  public:
    BoundedFileRead Read(const std::string& path, size_t maxBytes) override {
        BoundedFileRead read;
        read.realPath = path;
        int length = 0;
        char* stored = LavaStorageGet(path.c_str(), &length);
        if (!stored) return read;
        if (size_t(length) > maxBytes) {
            read.kind = BoundedFileRead::Kind::TooBig;
            read.why = "it holds more than " + std::to_string(maxBytes) + " bytes";
        } else {
            read.kind = BoundedFileRead::Kind::Read;
            read.text.assign(stored, size_t(length));
        }
        std::free(stored);
        return read;
    }

    bool Exists(const std::string& path) override {
        int length = 0;
        char* stored = LavaStorageGet(path.c_str(), &length);
        const bool found = stored != nullptr;
        std::free(stored);
        return found;
    }

    bool Move(const std::string& from, const std::string& to, std::string& why) override {
        if (LavaStorageMove(from.c_str(), to.c_str())) return true;
        why = "the browser's storage refused it";
        return false;
    }

    void StartSaving(const std::string& path) override { path_ = path; }

    void Write(std::string text) override {
        lastOk_ = LavaStorageSet(path_.c_str(), text.c_str()) != 0;
        if (lastOk_ != failing_) return;
        failing_ = !lastOk_;
        if (failing_) {
            Log::Error("cannot save " + path_ +
                       " in the browser's storage; the game runs on with "
                       "the values in memory");
            LavaTellStorageRefused();
        } else {
            Log::Info("saving " + path_ + " in the browser's storage works again");
        }
    }

    // Write has already finished when it returns, so there is nothing to wait for. This reports
    // the last write's outcome, or true if StartSaving has run and nothing was written yet.
    bool Flush() override { return !path_.empty() && lastOk_; }

  private:
    std::string path_;
    bool lastOk_ = true;
    bool failing_ = false;
};

}  // namespace

std::unique_ptr<SettingsBackend> MakeSettingsBackend() {
    return std::make_unique<BrowserSettingsBackend>();
}

}  // namespace lava
