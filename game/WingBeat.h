// The wings' beat: the outer wings dip and come back up once every
// SecondsPerBeat of game time (the vertex shaders bend them; the game's own
// rocking of a wing about its root is WingFlap's). The phase follows game
// time, so the beat looks the same at any frame rate. No OpenGL.
#pragma once

namespace Skyhog::Game {

class WingBeat {
public:
    static constexpr double SecondsPerBeat = 0.9;
    // The longest frame it takes whole, as WorldPace.
    static constexpr double MaxSeconds = 1.0;

    // Moves the beat on by seconds of game time; a negative or non-finite
    // step counts as none.
    void advance(double seconds);
    // Where the beat stands, in radians from 0 up to 2 pi: the shaders'
    // "wingBeat".
    float radians() const;

private:
    double beats_ = 0.0; // the fraction of a beat done, always in [0, 1)
};

} // namespace Skyhog::Game
