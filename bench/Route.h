// The scripted flight: a fixed sequence of legs, each holding some keys for
// a number of seconds of game time and moving the cursor at a fixed rate, so
// every run flies the same path whatever its time step. The legs form a
// closed loop (the pig ends where it started, facing the same way), so the
// route can repeat. A frame holds the keys of the leg its middle falls in,
// so steps that divide the legs' lengths (1/10, 1/60 and 1/240 s all divide
// the standard route's tenths of a second) fly exactly the same legs.
// Pure data and arithmetic, no window or OpenGL.
#pragma once
#include "game/KeyState.h"

#include <vector>

namespace Skyhog::Bench {

struct Leg {
    double seconds = 0.0;
    bool forward = false, back = false, left = false, right = false; // W, S, A, D
    bool stream = false;                                             // Space
    double cursorDx = 0.0, cursorDy = 0.0;                           // pixels per second
};

// What to feed the game on one frame.
struct RouteStep {
    Game::KeyState keys{};
    bool cursorMoved = false;
    double cursorX = 0.0, cursorY = 0.0;
};

class Route {
public:
    // Where the cursor rests before the first frame; the caller reports it
    // once as the first cursor event, so the first move turns the view too.
    static constexpr double CursorStartX = 512.0, CursorStartY = 384.0;

    explicit Route(std::vector<Leg> legs);
    // The benchmark's flight: out over the island and its people and back.
    static Route standard();

    double lapSeconds() const { return lapSeconds_; }
    // Frames in one lap at the given step (at least one).
    long lapFrames(double step) const;
    const std::vector<Leg>& legs() const { return legs_; }

    // The input for the frame from game time start to start + step (times
    // past one lap repeat the lap): the keys of the leg at the frame's
    // middle, and the cursor where it is at the frame's end. holdStream
    // forces Space on.
    RouteStep at(double start, double step, bool holdStream = false) const;

private:
    // The leg at a time within the lap.
    const Leg& legAt(double lapTime) const;
    // The cursor's travel from the route's start to time.
    void cursorAt(double time, double& x, double& y) const;

    std::vector<Leg> legs_;
    std::vector<double> legStart_; // seconds into the lap at which each leg begins
    double lapSeconds_ = 0.0;
    double lapDx_ = 0.0, lapDy_ = 0.0; // cursor travel over a whole lap
};

} // namespace Skyhog::Bench
