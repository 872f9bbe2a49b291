// The pace of the world's little motions: the people's walk and the wings'
// beat move in whole steps, 50 of them a second of game time, whatever the
// frame rate. A frame takes the whole steps its time step makes and carries
// the fraction on to the next frame, so ten frames of 0.1 s and a thousand
// of 0.001 s take the same 50 steps. No OpenGL.
#pragma once

namespace Skyhog::Game {

class WorldPace {
public:
    static constexpr double StepsPerSecond = 50.0;
    // The longest frame it takes whole; the game's clock gives a quarter
    // second at most, and a longer step counts as this much.
    static constexpr double MaxSeconds = 1.0;

    // The whole steps that seconds of game time make, with what the earlier
    // frames left over; a negative or non-finite step counts as none.
    int take(double seconds);

private:
    double carried_ = 0.0; // a fraction of a step, always in [0, 1)
};

} // namespace Skyhog::Game
