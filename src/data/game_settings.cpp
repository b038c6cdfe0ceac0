/*
 * Loads the settings from a store into one lazily made object and writes each lasting change
 * straight back. Reset with a store must come before the first Init; it only remembers the store
 * and drops the object, and the next Init builds a new one from what is stored. Loading brings
 * values into range or falls back to defaults, so callers get a usable speed and language whatever
 * the store holds.
 */
#include "data/game_settings.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/backend/key_names.h"
#include "platform/core/log.h"
#include "platform/core/system_language.h"
#include "platform/storage/settings_store.h"

namespace lava::game {

std::unique_ptr<GameSettings> GameSettings::init;
SettingsStore* GameSettings::nextStore = nullptr;

namespace {

// Indexed by KeyAction, as are the default keys below: both lists must keep the order of that
// enum.
constexpr std::array<std::string_view, kKeyActions.size()> kKeyStoreKeys{
    "KeysLeft", "KeysRight", "KeysPause", "KeysConfirm"};
constexpr std::string_view kReduceMotionKey = "ReduceMotion";
constexpr std::string_view kGameSpeedKey = "GameSpeed";
constexpr std::string_view kLanguageKey = "Language";
constexpr std::string_view kFullscreenKey = "WindowFullscreen";
constexpr std::string_view kWidthKey = "WindowWidth";
constexpr std::string_view kHeightKey = "WindowHeight";

const std::array<std::vector<Key>, kKeyActions.size()> kDefaultKeys{{
    {Key::Left, Key::A},
    {Key::Right, Key::D},
    {Key::P},
    {Key::Enter, Key::Space},
}};

size_t Index(KeyAction action) {
    return static_cast<size_t>(action);
}

// Names joined by spaces: "Left A".
std::string Joined(const std::vector<Key>& keys) {
    std::string out;
    for (Key key : keys) {
        if (!out.empty()) out += ' ';
        out += KeyName(key);
    }
    return out;
}

// Names no key has are dropped; a list left empty means the defaults.
std::vector<Key> Parsed(std::string_view text) {
    std::vector<Key> keys;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const Key key = KeyFromName(text.substr(0, space));
        if (GameSettings::Bindable(key)) keys.push_back(key);
        // The last name has no space after it. Without the test for npos, npos + 1 would wrap to 0
        // and the same name would be read forever.
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return keys;
}

// Clamps first, then rounds down to a step counted from kMinSpeed: 85 is 15 above 70, loses the
// remainder 5 and becomes 80, while 120 becomes 100.
int Stepped(int percent) {
    const int clamped = std::clamp(percent, GameSettings::kMinSpeed, GameSettings::kMaxSpeed);
    return clamped - (clamped - GameSettings::kMinSpeed) % GameSettings::kSpeedStep;
}

}  // namespace

GameSettings& GameSettings::Init() {
    if (!init) {
        if (!nextStore) {
            Log::Error("The settings were used before a game session gave them a settings store");
            std::abort();
        }
        init.reset(new GameSettings(*nextStore));
    }
    return *init;
}

// The store is held by pointer and then by reference, so it must outlive the settings made from
// it. References returned by an earlier Init dangle once the object is dropped here.
void GameSettings::Reset(SettingsStore& store) {
    nextStore = &store;
    init.reset();
}

void GameSettings::Reset() {
    init.reset();
}

GameSettings::GameSettings(SettingsStore& store) : store_(store) {
    for (KeyAction action : kKeyActions) {
        std::vector<Key> stored = Parsed(store.GetString(kKeyStoreKeys[Index(action)]));
        keys[Index(action)] = stored.empty() ? kDefaultKeys[Index(action)] : std::move(stored);
    }
    reduceMotion = store.GetInt(kReduceMotionKey, 0) != 0;
    gameSpeed = Stepped(store.GetInt(kGameSpeedKey, kMaxSpeed));
    // Anything but "en", a missing value included, reads as Chinese; languageStored tells a
    // missing choice from a stored one.
    language = store.GetString(kLanguageKey) == "en" ? Language::En : Language::Zh;
    languageStored = store.HasKey(kLanguageKey);
    hasWindow = store.HasKey(kWidthKey) && store.HasKey(kHeightKey);
    window.fullscreen = store.GetInt(kFullscreenKey, 0) != 0;
    window.size = {store.GetInt(kWidthKey), store.GetInt(kHeightKey)};
    // A stored size with a zero or negative side counts as no stored window at all.
    if (window.size.width <= 0 || window.size.height <= 0) hasWindow = false;
}

bool GameSettings::Bindable(Key key) {
    return key != Key::Unknown && key != Key::Escape && key != Key::F1 && key != Key::F11;
}

const std::vector<Key>& GameSettings::KeysOf(KeyAction action) const {
    return keys[Index(action)];
}

// Stored text may name one key under two actions; the earlier one in kKeyActions then wins.
std::optional<KeyAction> GameSettings::ActionOf(Key key) const {
    for (KeyAction action : kKeyActions) {
        const std::vector<Key>& bound = keys[Index(action)];
        if (std::find(bound.begin(), bound.end(), key) != bound.end()) return action;
    }
    return std::nullopt;
}

// First takes the key from every other action, then gives it to this one. With the defaults,
// binding D to Left leaves Right with its arrow key alone and Left with D alone. Each action that
// changed is saved.
void GameSettings::BindKey(KeyAction action, Key key) {
    if (!Bindable(key)) return;
    for (KeyAction other : kKeyActions) {
        std::vector<Key>& bound = keys[Index(other)];
        if (other == action || std::find(bound.begin(), bound.end(), key) == bound.end()) continue;
        std::erase(bound, key);
        // An action left without keys gets back those of its defaults still free.
        if (bound.empty()) {
            // The new key is not yet in the list of its action, so ActionOf would call it free;
            // comparing with it directly keeps it from being handed back to the action that just
            // lost it.
            for (Key fallback : kDefaultKeys[Index(other)])
                if (fallback != key && !ActionOf(fallback)) bound.push_back(fallback);
        }
        SaveKeys(other);
    }
    keys[Index(action)] = {key};
    SaveKeys(action);
}

void GameSettings::SaveKeys(KeyAction action) {
    store_.SetString(kKeyStoreKeys[Index(action)], Joined(keys[Index(action)]));
}

void GameSettings::SetReduceMotion(bool on) {
    reduceMotion = on;
    store_.SetInt(kReduceMotionKey, on ? 1 : 0);
}

void GameSettings::SetGameSpeed(int percent) {
    gameSpeed = Stepped(percent);
    // Stores the stepped value, so the store and the running game agree.
    store_.SetInt(kGameSpeedKey, gameSpeed);
}

void GameSettings::SetLanguage(Language value) {
    language = value;
    languageStored = true;
    store_.SetString(kLanguageKey, value == Language::En ? "en" : "zh");
}

// SetLanguage sets languageStored, so a second call does nothing.
void GameSettings::ChooseLanguageOnFirstStart(const std::string& systemLanguage) {
    if (languageStored) return;
    SetLanguage(IsChinese(systemLanguage) ? Language::Zh : Language::En);
}

void GameSettings::UseLanguageForThisStart(Language value) {
    // languageStored stays as it was, so a later ChooseLanguageOnFirstStart still replaces this
    // language when none is stored.
    language = value;
}

void GameSettings::SetWindow(const WindowState& state) {
    window = state;
    hasWindow = true;
    store_.SetInt(kFullscreenKey, state.fullscreen ? 1 : 0);
    store_.SetInt(kWidthKey, state.size.width);
    store_.SetInt(kHeightKey, state.size.height);
}

}  // namespace lava::game
