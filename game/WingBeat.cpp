/*
 * Advances the beat's phase by clamped game time, keeping only the fraction of a beat, and gives
 * it as radians.
 */
#include "game/WingBeat.h"

#include "game/GameStep.h"

#include <algorithm>
#include <cmath>

namespace Skyhog::Game {

void WingBeat::advance(double seconds)
{
    if (usableStep(seconds) == 0.0) return;
    beats_ += std::min(seconds, MaxSeconds) / SecondsPerBeat;
    beats_ -= std::floor(beats_);
}

float WingBeat::radians() const
{
    return static_cast<float>(2.0 * 3.14159265358979 * beats_);
}

} // namespace Skyhog::Game
