// A frame's step of game time as the world's motions take it: a negative,
// zero or non-finite step (a clock that went back, a broken timer) counts as
// none, so nothing moves backwards or turns into NaN. No OpenGL.
#pragma once

#include <cmath>

namespace Skyhog::Game {

template <typename Seconds>
Seconds usableStep(Seconds seconds)
{
    return seconds > Seconds(0) && std::isfinite(seconds) ? seconds : Seconds(0);
}

} // namespace Skyhog::Game
