// The game's time: the window system's clock with every paused stretch left
// out, so that a pause holds the world still and play resumes where it
// stopped, with no jump. A frame moves it on by a quarter second at most: a
// stall (a suspended process, a debugger, a dragged window) is left out as a
// pause is, so nothing the clock drives ever takes a longer step. Plain
// logic: the caller passes the clock's reading.
#pragma once

namespace Skyhog::App {

class GameClock {
public:
    static constexpr double MaxFrameStep = 0.25;

    // Starts a frame at the clock reading wall: the game time moves on from
    // the previous frame's by MaxFrameStep at most. The first call only
    // marks where the game time starts counting (the end of loading).
    void startFrame(double wall);
    // The game time at the clock reading wall; it stands still while paused.
    double at(double wall) const;
    // Stops the game time at wall; a second pause changes nothing.
    void pause(double wall);
    // Lets the game time run on from where it stopped; harmless when not paused.
    void resume(double wall);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
    double pausedAt_ = 0.0;
    double pausedTotal_ = 0.0;
    bool started_ = false;
    double frameTime_ = 0.0; // the game time at the last startFrame
};

} // namespace Skyhog::App
