#include "platform/tween/easing.h"

#include <cmath>

namespace lava {

float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutExpo:
            // The exponential never quite reaches 0 or 1 on its own; the ends are pinned.
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return std::exp2(20 * t - 10) / 2;
            return (2 - std::exp2(10 - 20 * t)) / 2;
    }
    return t;
}

}  // namespace lava
