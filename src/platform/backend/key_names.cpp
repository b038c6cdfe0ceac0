/*
 * Translates between Key values and their text names by scanning one constant table, from the top
 * in both directions, so a name read back gives the key it came from.
 */
#include "platform/backend/key_names.h"

#include <array>
#include <utility>

namespace lava {

namespace {

struct Named {
    Key key;
    // Views a string literal, so what KeyName returns stays valid for the whole run.
    std::string_view name;
};

// Row order is free, but names must stay unique and a new Key needs a row here, or it reads as
// "Unknown" and cannot be found by name.
constexpr std::array kNames{
    Named{Key::Unknown, "Unknown"},
    Named{Key::Left, "Left"},
    Named{Key::Right, "Right"},
    Named{Key::Up, "Up"},
    Named{Key::Down, "Down"},
    Named{Key::Escape, "Escape"},
    Named{Key::Enter, "Enter"},
    Named{Key::Space, "Space"},
    Named{Key::Backspace, "Backspace"},
    Named{Key::Tab, "Tab"},
    Named{Key::F1, "F1"},
    Named{Key::F11, "F11"},
    Named{Key::A, "A"},
    Named{Key::B, "B"},
    Named{Key::C, "C"},
    Named{Key::D, "D"},
    Named{Key::E, "E"},
    Named{Key::F, "F"},
    Named{Key::G, "G"},
    Named{Key::H, "H"},
    Named{Key::I, "I"},
    Named{Key::J, "J"},
    Named{Key::K, "K"},
    Named{Key::L, "L"},
    Named{Key::M, "M"},
    Named{Key::N, "N"},
    Named{Key::O, "O"},
    Named{Key::P, "P"},
    Named{Key::Q, "Q"},
    Named{Key::R, "R"},
    Named{Key::S, "S"},
    Named{Key::T, "T"},
    Named{Key::U, "U"},
    Named{Key::V, "V"},
    Named{Key::W, "W"},
    Named{Key::X, "X"},
    Named{Key::Y, "Y"},
    Named{Key::Z, "Z"},
    Named{Key::Num0, "0"},
    Named{Key::Num1, "1"},
    Named{Key::Num2, "2"},
    Named{Key::Num3, "3"},
    Named{Key::Num4, "4"},
    Named{Key::Num5, "5"},
    Named{Key::Num6, "6"},
    Named{Key::Num7, "7"},
    Named{Key::Num8, "8"},
    Named{Key::Num9, "9"},
};

}  // namespace

std::string_view KeyName(Key key) {
    for (const Named& named : kNames)
        if (named.key == key) return named.name;
    // Reached only by a value without a row, such as a number cast to Key.
    return "Unknown";
}

// The match is exact and case-sensitive: "a" gives Key::Unknown, so TranslateKey subtracts 32 from
// SDLK_a (97) to ask for "A" (65).
Key KeyFromName(std::string_view name) {
    for (const Named& named : kNames)
        if (named.name == name) return named.key;
    return Key::Unknown;
}

}  // namespace lava
