// Plain input events as the backend reports them, in screen pixels (origin top left).
// How keys and buttons drive the game is the game's business; the engine only delivers them.
#pragma once

#include <cstdint>

namespace lava {

enum class Key : uint8_t {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    F11,
    // Appended so the values above keep their numbers.
    F1,
    B,
    C,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
};
// The highest Key: whoever stores keys by number (a recording) takes every key up to it.
inline constexpr Key kLastKey = Key::Num9;

enum class GamepadButton : uint8_t {
    Unknown,
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

enum class GamepadAxis : uint8_t {
    Unknown,
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger
};

struct InputEvent {
    enum class Type : uint8_t {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxisMotion,
        FocusGained,
        FocusLost,
        Quit,
    };
    Type type = Type::Quit;
    Key key = Key::Unknown;
    bool repeat = false;  // key held down and repeating
    bool alt = false;     // Alt was held with the key
    int pointerId = 0;    // mouse is 0, touches count from 1
    float x = 0, y = 0;   // pointer position in screen pixels
    GamepadButton button = GamepadButton::Unknown;
    GamepadAxis axis = GamepadAxis::Unknown;
    float value = 0;  // axis position in -1..1
    int gamepad = 0;  // which pad

    static InputEvent Pointer(Type type, int id, float x, float y) {
        InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent KeyEvent(Type type, Key key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
};

}  // namespace lava
