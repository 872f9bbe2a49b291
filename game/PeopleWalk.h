// The people's walk: everybody steps sideways together, and a shared counter
// turns them all back once it leaves 0..Limit. Each step, every person
// standing adds one to the counter (in the walk's direction) and moves
// Stride model units along x; so the fewer people are left, the longer the
// counter takes to turn and the further each of them walks before turning.
// One step per WorldPace step. No OpenGL.
#pragma once

namespace Skyhog::Game {

class PeopleWalk {
public:
    static constexpr float Limit = 1000.0f;
    static constexpr float Stride = 0.05f; // model units per person per step

    // One step for `people` people: turn back past a limit, then everybody
    // steps. Returns the x offset each of them moved by.
    float step(int people);

    float counter() const { return counter_; }

private:
    float counter_ = 0.0f;
    float stride_ = Stride;
    int direction_ = 1;
};

} // namespace Skyhog::Game
