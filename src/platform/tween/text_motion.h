// A text revealed left to right: the leading characters of the target, more of them as the tween
// goes on, optionally followed by random digits in the places not yet revealed so the text keeps
// its final length throughout. Characters are whole UTF-8 code points, so Chinese text is never
// cut inside a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/tween/motion_context.h"
#include "platform/tween/tween_target.h"

namespace lava {

enum class Unrevealed { Hidden, RandomDigits };

// Code points in a UTF-8 string, and the bytes taken by its first `count` of them.
size_t Utf8Length(std::string_view text);
size_t Utf8PrefixBytes(std::string_view text, size_t count);

struct TextMotion {
    TextTarget text{};
    std::string target{};
    Unrevealed unrevealed = Unrevealed::Hidden;
    size_t length = 0;
    std::string shown{};  // reused every update

    void Begin(MotionContext& context);
    void Apply(float t, const MotionContext& context);
};

}  // namespace lava
