#include "platform/tween/text_motion.h"

#include <algorithm>

#include "platform/core/random.h"

namespace lava {

namespace {
bool StartsCodePoint(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}
}  // namespace

size_t Utf8Length(std::string_view text) {
    return size_t(std::count_if(text.begin(), text.end(), StartsCodePoint));
}

size_t Utf8PrefixBytes(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!StartsCodePoint(text[i])) continue;
        if (seen == count) return i;
        ++seen;
    }
    return text.size();
}

void TextMotion::Begin(MotionContext&) {
    length = Utf8Length(target);
    // A digit never takes more bytes than the character it stands for.
    shown.reserve(target.size());
}

void TextMotion::Apply(float t, const MotionContext& context) {
    // A progress of exactly k / length may arrive a hair below it; it still reveals k characters.
    float characters = std::clamp(t, 0.0f, 1.0f) * float(length) + 1e-4f;
    size_t revealed = std::min(length, size_t(characters));
    shown.assign(target, 0, Utf8PrefixBytes(target, revealed));
    if (unrevealed == Unrevealed::RandomDigits)
        for (size_t i = revealed; i < length; ++i)
            shown.push_back(char('0' + context.random.Below(10)));
    text.Write(shown);
}

}  // namespace lava
