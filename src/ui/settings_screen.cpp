/*
 * Turns keys, pad buttons, stick pushes and clicks into two acts, moving the selection and
 * changing a row, and writes each change straight to the settings or the window. The value labels
 * keep no state of their own: Refresh rebuilds them from the settings, the window and waitingFor.
 * While waitingFor is set, the next key pressed goes to that action instead of the menu. OnCreate
 * finds the widgets that OnFirstFrame then wires.
 */
#include "ui/settings_screen.h"

#include <string>

#include "gameplay/game_ctrl.h"
#include "platform/backend/key_names.h"
#include "platform/engine/engine.h"
#include "platform/uikit/button.h"
#include "platform/uikit/ui_text.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"
#include "ui/texts.h"

namespace lava::game {

namespace {

// Indexed by Row, since a row's number is cast to Row elsewhere: the order here must match the
// enum. Each name is also that of the row's object under "rows".
constexpr std::array<const char*, SettingsScreen::kRows> kRowNames{
    "keyLeft",   "keyRight", "keyPause", "keyConfirm", "reduceMotion",
    "gameSpeed", "language", "display",  "windowSize"};
// Portrait sizes the window steps through; a size the screen cannot hold is fitted into it.
constexpr std::array<ScreenSize, 4> kWindowSizes{ScreenSize{540, 960}, ScreenSize{720, 1280},
                                                 ScreenSize{810, 1440}, ScreenSize{1080, 1920}};

using Row = SettingsScreen::Row;

// An empty result marks a row that holds no key, which is how Change and ValueText tell the two
// kinds apart.
std::optional<KeyAction> KeyRowAction(Row row) {
    switch (row) {
        case Row::KeyLeft:
            return KeyAction::Left;
        case Row::KeyRight:
            return KeyAction::Right;
        case Row::KeyPause:
            return KeyAction::Pause;
        case Row::KeyConfirm:
            return KeyAction::Confirm;
        default:
            return std::nullopt;
    }
}

std::string KeysText(KeyAction action) {
    // Escape cannot be bound from this screen, so it is put before Pause's bound keys by hand.
    std::string out = action == KeyAction::Pause ? "Esc" : "";
    for (Key key : GameSettings::Init().KeysOf(action)) {
        if (!out.empty()) out += "  ";
        out += KeyName(key);
    }
    return out;
}

int WindowSizeIndex(ScreenSize size) {
    // Picks the first listed width that is not below the window's: 600 gives index 1 (720), and
    // anything wider than 1080 gives the last. Height plays no part.
    for (size_t i = 0; i < kWindowSizes.size(); ++i)
        if (size.width <= kWindowSizes[i].width) return int(i);
    return int(kWindowSizes.size()) - 1;
}

}  // namespace

void SettingsScreen::OnCreate() {
    SceneObject* self = &Object();
    for (int i = 0; i < kRows; ++i) {
        const std::string row = std::string("rows/") + kRowNames[size_t(i)];
        buttons[size_t(i)] = GameTools::FindComponent<Button>(self, row + "/btn");
        values[size_t(i)] = GameTools::FindComponent<Text>(self, row + "/btn/txt");
    }
    cursor = GameTools::FindComponent(self, "cursor");
    btn_close = GameTools::FindComponent<Button>(self, "btn_close");
}

void SettingsScreen::OnFirstFrame() {
    for (int i = 0; i < kRows; ++i) {
        if (!buttons[size_t(i)]) continue;
        buttons[size_t(i)]->AddClickListener([this, i] {
            // Selecting first brings the cursor to the clicked row, so later keys act on the same
            // one.
            Select(i);
            Change(Row(i), 0);
        });
    }
    if (btn_close) btn_close->AddClickListener([this] { Close(); });
}

bool SettingsScreen::IsOpen() const {
    return Object().ActiveSelf();
}

void SettingsScreen::Open() {
    Object().SetActive(true);
    waitingFor.reset();
    Select(0);
    Refresh();
}

void SettingsScreen::Close() {
    waitingFor.reset();
    Object().SetActive(false);
}

void SettingsScreen::HandleEvent(const InputEvent& event) {
    using T = InputEvent::Type;
    if (event.type == T::KeyDown && !event.repeat) {
        // This comes before the menu's own keys, so an arrow or a confirm key can itself be bound.
        // Escape only ends the wait: the binding stays and the screen remains open. Repeats are
        // dropped above, so holding the key that began the wait does not bind it.
        if (waitingFor) {
            if (event.key != Key::Escape) GameSettings::Init().BindKey(*waitingFor, event.key);
            waitingFor.reset();
            Refresh();
            return;
        }
        const std::optional<KeyAction> action = GameSettings::Init().ActionOf(event.key);
        // The fixed keys are tested before the bound actions: an arrow keeps its menu meaning even
        // when it is bound to something else.
        if (event.key == Key::Escape)
            Close();
        else if (event.key == Key::Up)
            Select(selected - 1);
        else if (event.key == Key::Down)
            Select(selected + 1);
        else if (const int arrow = MenuArrow(event.key))
            Change(Row(selected), arrow);
        else if (action == KeyAction::Left)
            Change(Row(selected), -1);
        else if (action == KeyAction::Right)
            Change(Row(selected), 1);
        else if (action == KeyAction::Confirm)
            Change(Row(selected), 0);
    } else if (event.type == T::GamepadButtonDown) {
        if (event.button == GamepadButton::DpadUp) Select(selected - 1);
        if (event.button == GamepadButton::DpadDown) Select(selected + 1);
        if (event.button == GamepadButton::DpadLeft) Change(Row(selected), -1);
        if (event.button == GamepadButton::DpadRight) Change(Row(selected), 1);
        if (event.button == GamepadButton::South) Change(Row(selected), 0);
        if (event.button == GamepadButton::East || event.button == GamepadButton::Start) Close();
    } else if (event.type == T::GamepadAxisMotion && event.axis == GamepadAxis::LeftY) {
        // A positive push moves down the list, a negative one up. Push returns 0 while the stick
        // is held, which leaves the selection alone.
        if (const int push = stick.Push(event.value)) Select(selected + push);
    }
}

// A step of 0 is a click or Enter: it waits for a key on a key row and steps forward elsewhere.
void SettingsScreen::Change(Row row, int step) {
    GameSettings& settings = GameSettings::Init();
    Backend& backend = GetEngine().GetBackend();
    // Key rows have nothing to step through, so left and right change nothing on them.
    if (const std::optional<KeyAction> action = KeyRowAction(row)) {
        // A phone's player taps the row and has no key to give it.
        if (step == 0 && backend.HasKeyboard()) waitingFor = action;
        Refresh();
        return;
    }
    if (step == 0) step = 1;
    switch (row) {
        case Row::ReduceMotion:
            // A row with two values flips whichever way it is stepped.
            settings.SetReduceMotion(!settings.ReduceMotion());
            break;
        case Row::GameSpeed: {
            // The speed wraps instead of stopping at its ends: a step up from kMaxSpeed lands on
            // kMinSpeed, and a step down from kMinSpeed on kMaxSpeed.
            int next = settings.GameSpeed() + step * GameSettings::kSpeedStep;
            if (next > GameSettings::kMaxSpeed) next = GameSettings::kMinSpeed;
            if (next < GameSettings::kMinSpeed) next = GameSettings::kMaxSpeed;
            settings.SetGameSpeed(next);
            // The setting is stored first, then a game that exists is told to apply it; without
            // one, the stored value is all that changes.
            if (GameCtrl::Instance) GameCtrl::Instance->ApplyGameSpeed();
            break;
        }
        case Row::Language:
            settings.SetLanguage(settings.GetLanguage() == Language::Zh ? Language::En
                                                                        : Language::Zh);
            if (MainUIMgr::Instance) MainUIMgr::Instance->ApplyLanguage();
            break;
        case Row::Display:
            backend.SetFullscreen(!backend.Window().fullscreen);
            // The window is read back after the switch, so what is stored is the state the backend
            // reports, not the one asked for.
            settings.SetWindow(backend.Window());
            break;
        case Row::WindowSize: {
            const int count = int(kWindowSizes.size());
            // Adding count keeps the sum from going negative: from index 0 a step of -1 gives (0 -
            // 1 + 4) % 4 = 3, and from index 3 a step of 1 gives 0.
            const int next = (WindowSizeIndex(backend.Window().size) + step + count) % count;
            backend.SetWindowSize(kWindowSizes[size_t(next)]);
            settings.SetWindow(backend.Window());
            break;
        }
        default:
            break;
    }
    Refresh();
}

void SettingsScreen::Select(int row) {
    // Wraps at both ends. In C++ the remainder of -1 is still -1, so kRows is added and the
    // remainder taken again, which gives the last row.
    selected = (row % kRows + kRows) % kRows;
    const Button* button = buttons[size_t(selected)];
    if (cursor && button) {
        // The button's parent is the row itself. Its local height is copied as it stands, so the
        // cursor lines up only while the rows' parent and the cursor's share an origin and scale.
        const Vec3 at = button->Object().Parent()->LocalPosition();
        cursor->SetLocalPosition({0, at.y, at.z});
    }
}

std::string SettingsScreen::ValueText(Row row) const {
    const GameSettings& settings = GameSettings::Init();
    if (const std::optional<KeyAction> action = KeyRowAction(row)) {
        if (!GetEngine().GetBackend().HasKeyboard()) return Tr("keys_for_keyboards");
        // action holds a value here, so an empty waitingFor never equals it and the prompt shows
        // only on the row that waits.
        return waitingFor == action ? Tr("press_key") : KeysText(*action);
    }
    const WindowState window = GetEngine().GetBackend().Window();
    switch (row) {
        case Row::ReduceMotion:
            return Tr(settings.ReduceMotion() ? "on" : "off");
        case Row::GameSpeed:
            return std::to_string(settings.GameSpeed()) + "%";
        case Row::Language:
            return Tr(settings.GetLanguage() == Language::Zh ? "lang_zh" : "lang_en");
        case Row::Display:
            return Tr(window.fullscreen ? "fullscreen" : "windowed");
        case Row::WindowSize:
            // Shows the window's actual size, which need not be one of kWindowSizes.
            return std::to_string(window.size.width) + " × " + std::to_string(window.size.height);
        default:
            return "";
    }
}

void SettingsScreen::Refresh() {
    // Every label is redone, not just the changed row's, since a new language alters the other
    // rows' words as well.
    for (int i = 0; i < kRows; ++i)
        if (values[size_t(i)]) values[size_t(i)]->SetText(ValueText(Row(i)));
}

}  // namespace lava::game
