// The settings screen, opened from the home and pause screens: key bindings, reduce motion, game
// speed, language, the window's mode and size. A row is chosen with the mouse or Up/Down (the
// d-pad); Left/Right step its value, Enter (A) or a click picks it. A key row waits for the next
// key and binds it; Escape leaves the wait, and the screen.
#pragma once

#include <array>
#include <optional>

#include "data/game_settings.h"
#include "platform/scene/component.h"
#include "ui/menu_steps.h"

namespace lava {
class Button;
class Text;
struct InputEvent;
}  // namespace lava

namespace lava::game {

class SettingsScreen : public Component {
  public:
    enum class Row {
        KeyLeft,
        KeyRight,
        KeyPause,
        KeyConfirm,
        ReduceMotion,
        GameSpeed,
        Language,
        Display,
        WindowSize
    };
    static constexpr int kRows = 9;

    void OnCreate() override;
    void OnFirstFrame() override;

    bool IsOpen() const;
    void Open();
    void Close();
    // Every key and pad button while open goes here and to nothing else.
    void HandleEvent(const InputEvent& event);
    // The value shown on a row, as the player reads it.
    std::string ValueText(Row row) const;

  private:
    void Change(Row row, int step);
    void Select(int row);
    void Refresh();

    std::array<Button*, kRows> buttons{};
    std::array<Text*, kRows> values{};
    SceneObject* cursor = nullptr;
    Button* btn_close = nullptr;
    int selected = 0;
    std::optional<KeyAction> waitingFor;
    StickHold stick;
};

}  // namespace lava::game
