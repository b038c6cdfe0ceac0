// The player's settings beyond the profile: key bindings, reduce motion, game speed, language and
// the window. Each is kept under a key of its own in the settings store, never inside the profile
// text, and saved the moment it changes. A plain singleton like the profile: created on first
// use from the store it was last given, and dropped whenever a game session starts.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/input_events.h"

namespace lava {
class SettingsStore;
}

namespace lava::game {

enum class Language { Zh, En };
enum class KeyAction { Left, Right, Pause, Confirm };
inline constexpr std::array kKeyActions{KeyAction::Left, KeyAction::Right, KeyAction::Pause,
                                        KeyAction::Confirm};

class GameSettings {
  public:
    static constexpr int kMinSpeed = 70;
    static constexpr int kMaxSpeed = 100;
    static constexpr int kSpeedStep = 10;

    // The one set of settings, read from the store on the first call.
    static GameSettings& Init();
    // Forgets the settings in memory; the next Init reads them from this store, and every change
    // is saved there.
    static void Reset(SettingsStore& store);
    // Forgets the settings in memory; the next Init reads them again from the same store.
    static void Reset();

    // Escape always reaches the menus and F1 the help, so neither can be bound; Escape pauses
    // besides the pause key.
    static bool Bindable(Key key);
    const std::vector<Key>& KeysOf(KeyAction action) const;
    std::optional<KeyAction> ActionOf(Key key) const;
    // The key becomes the action's only one and leaves any other action it was bound to.
    void BindKey(KeyAction action, Key key);

    bool ReduceMotion() const { return reduceMotion; }
    void SetReduceMotion(bool on);

    // In percent, kMinSpeed to kMaxSpeed in steps of kSpeedStep.
    int GameSpeed() const { return gameSpeed; }
    void SetGameSpeed(int percent);

    Language GetLanguage() const { return language; }
    void SetLanguage(Language value);
    // For this start only (--lang): nothing is stored, and the stored choice returns next time.
    void UseLanguageForThisStart(Language value);
    // A first start follows the system's language, Chinese where it names Chinese and English
    // elsewhere, and stores it: later starts keep what was chosen.
    void ChooseLanguageOnFirstStart(const std::string& systemLanguage);

    const WindowState& Window() const { return window; }
    bool HasWindow() const { return hasWindow; }
    void SetWindow(const WindowState& state);

  private:
    explicit GameSettings(SettingsStore& store);
    void SaveKeys(KeyAction action);

    static std::unique_ptr<GameSettings> init;
    static SettingsStore* nextStore;
    SettingsStore& store_;
    std::array<std::vector<Key>, kKeyActions.size()> keys;
    bool reduceMotion = false;
    int gameSpeed = kMaxSpeed;
    Language language = Language::Zh;
    WindowState window;
    bool hasWindow = false;
    bool languageStored = false;
};

}  // namespace lava::game
