/*
 * Game time is the wall reading minus pausedTotal_, which both resume() and oversized frame steps
 * add to.
 */
#include "app/GameClock.h"

namespace Skyhog::App {

void GameClock::startFrame(double wall)
{
    const double time = at(wall);
    // With the last frame at 10.0 and now 11.0, 0.75 joins pausedTotal_, so the recomputed frame
    // time is 10.25.
    if (started_ && time - frameTime_ > MaxFrameStep) pausedTotal_ += time - frameTime_ - MaxFrameStep;
    started_ = true;
    frameTime_ = at(wall);
}

double GameClock::at(double wall) const
{
    return (paused_ ? pausedAt_ : wall) - pausedTotal_;
}

void GameClock::pause(double wall)
{
    if (paused_) return;
    paused_ = true;
    pausedAt_ = wall;
}

void GameClock::resume(double wall)
{
    if (!paused_) return;
    paused_ = false;
    pausedTotal_ += wall - pausedAt_;
}

} // namespace Skyhog::App
