#include "Route.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Skyhog::Bench {

Route::Route(std::vector<Leg> legs) : legs_(std::move(legs))
{
    for (Leg& leg : legs_) {
        leg.seconds = std::max(leg.seconds, 0.0);
        legStart_.push_back(lapSeconds_);
        lapSeconds_ += leg.seconds;
        lapDx_ += leg.cursorDx * leg.seconds;
        lapDy_ += leg.cursorDy * leg.seconds;
    }
}

long Route::lapFrames(double step) const
{
    if (!(step > 0.0)) return 1;
    return std::max(1L, std::lround(lapSeconds_ / step));
}

const Leg& Route::legAt(double lapTime) const
{
    const auto after = std::upper_bound(legStart_.begin(), legStart_.end(), lapTime);
    return legs_[static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - legStart_.begin() - 1, 0))];
}

void Route::cursorAt(double time, double& x, double& y) const
{
    x = CursorStartX;
    y = CursorStartY;
    if (lapSeconds_ <= 0.0 || time <= 0.0) return;
    const double laps = std::floor(time / lapSeconds_);
    x += laps * lapDx_;
    y += laps * lapDy_;
    double left = time - laps * lapSeconds_;
    for (const Leg& leg : legs_) {
        const double part = std::min(left, leg.seconds);
        x += leg.cursorDx * part;
        y += leg.cursorDy * part;
        left -= part;
        if (left <= 0.0) break;
    }
}

RouteStep Route::at(double start, double step, bool holdStream) const
{
    RouteStep frame;
    frame.keys[Game::Key::Space] = holdStream;
    cursorAt(start + step, frame.cursorX, frame.cursorY);
    if (lapSeconds_ <= 0.0 || start < 0.0) return frame;
    const double middle = start + 0.5 * step;
    const Leg& leg = legAt(middle - std::floor(middle / lapSeconds_) * lapSeconds_);
    frame.keys[Game::Key::W] = leg.forward;
    frame.keys[Game::Key::S] = leg.back;
    frame.keys[Game::Key::A] = leg.left;
    frame.keys[Game::Key::D] = leg.right;
    frame.keys[Game::Key::Space] = leg.stream || holdStream;
    double x = 0.0, y = 0.0;
    cursorAt(start, x, y);
    frame.cursorMoved = x != frame.cursorX || y != frame.cursorY;
    return frame;
}

Route Route::standard()
{
    // The pig starts 1 unit in front of the origin facing +z; the people stand
    // between z = 10 and z = 31 and x = -11 and x = 12 (world units). W and S
    // move 10 units a second along z, A and D along x (A towards +x). The
    // cursor turns the view 0.05 degrees per pixel; it only moves while the
    // pig hovers and always returns, so every movement leg keeps the heading
    // and the loop closes: 0.7 + 1.8 s forward, 1.5 + 1 s back, 0.6 s left
    // and 0.6 s right. Every leg lasts whole tenths of a second.
    std::vector<Leg> legs;
    legs.push_back({.seconds = 0.1, .cursorDx = 240.0, .cursorDy = 120.0}); // look around while hovering
    legs.push_back({.seconds = 0.2, .cursorDx = -240.0, .cursorDy = -120.0});
    legs.push_back({.seconds = 0.1, .cursorDx = 240.0, .cursorDy = 120.0});
    legs.push_back({.seconds = 0.7, .forward = true});                                       // towards the island
    legs.push_back({.seconds = 1.8, .forward = true, .stream = true});                       // over the people
    legs.push_back({.seconds = 0.6, .left = true, .stream = true});                          // across
    legs.push_back({.seconds = 0.2, .stream = true, .cursorDx = -300.0, .cursorDy = 150.0}); // hover, look back
    legs.push_back({.seconds = 0.2, .stream = true, .cursorDx = 300.0, .cursorDy = -150.0});
    legs.push_back({.seconds = 1.5, .back = true, .stream = true}); // back over the people
    legs.push_back({.seconds = 0.6, .right = true});                // across again
    legs.push_back({.seconds = 1.0, .back = true});                 // home
    return Route(std::move(legs));
}

} // namespace Skyhog::Bench
