/*
 * Advances the shared walk counter one step, turning stride and direction together once it leaves
 * 0..Limit.
 */
#include "game/PeopleWalk.h"

namespace Skyhog::Game {

float PeopleWalk::step(int people)
{
    if (counter_ > Limit || counter_ < 0.0f) {
        stride_ = -stride_;
        direction_ = -direction_;
    }
    counter_ += static_cast<float>(direction_ * people);
    return stride_;
}

} // namespace Skyhog::Game
