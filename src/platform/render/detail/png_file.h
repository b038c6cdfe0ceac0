// Engine-internal: what the two ends of a PNG file tell without decoding it.
#pragma once

#include <optional>
#include <string>

namespace lava {

struct PngSize {
    int width = 0;
    int height = 0;
};

// The size its header gives, when the file starts as a PNG does, ends with the end chunk and
// gives a size the game can hold; nullopt for anything else (another format, a file cut short,
// junk), which only a decode can judge.
std::optional<PngSize> WholePngSize(const std::string& file);

}  // namespace lava
