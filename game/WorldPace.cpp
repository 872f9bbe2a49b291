#include "game/WorldPace.h"

#include "game/GameStep.h"

#include <algorithm>
#include <cmath>

namespace Skyhog::Game {

int WorldPace::take(double seconds)
{
    if (usableStep(seconds) == 0.0) return 0;
    seconds = std::min(seconds, MaxSeconds);
    // A tiny allowance, so that steps which add up to a whole one in
    // decimal (six frames of 1/60 s make five steps) do so in binary too.
    const double due = carried_ + seconds * StepsPerSecond + 1e-9;
    const double whole = std::floor(due);
    carried_ = std::max(due - whole - 1e-9, 0.0);
    return static_cast<int>(whole);
}

} // namespace Skyhog::Game
