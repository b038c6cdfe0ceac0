// Easing curves: how a tween's progress in time maps to its progress in value.
#pragma once

namespace lava {

enum class Ease {
    Linear,
    OutQuad,  // what a tween uses when it names no easing
    OutCubic,
    InOutExpo,
};

// t runs from 0 to 1; every curve answers 0 at 0 and 1 at 1.
float Eased(Ease ease, float t);

}  // namespace lava
