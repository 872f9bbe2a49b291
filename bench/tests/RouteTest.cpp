#include "Route.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Skyhog::Bench;
using Skyhog::Game::Key::A;
using Skyhog::Game::Key::D;
using Skyhog::Game::Key::S;
using Skyhog::Game::Key::Space;
using Skyhog::Game::Key::W;

TEST(Route, AFrameHoldsTheKeysOfTheLegAtItsMiddleAndLapsRepeat)
{
    const Route route({{.seconds = 0.3, .forward = true}, {.seconds = 0.2, .back = true}});
    EXPECT_DOUBLE_EQ(route.lapSeconds(), 0.5);
    EXPECT_EQ(route.lapFrames(0.1), 5);
    EXPECT_EQ(route.lapFrames(1.0 / 60.0), 30);
    // The boundary at 0.3 s falls between frames at any step that divides it.
    for (const double step : {0.1, 1.0 / 60.0, 1.0 / 240.0}) {
        const long boundary = std::lround(0.3 / step);
        EXPECT_TRUE(route.at((boundary - 1) * step, step).keys[W]) << step;
        EXPECT_TRUE(route.at(boundary * step, step).keys[S]) << step;
        EXPECT_FALSE(route.at(boundary * step, step).keys[W]) << step;
        EXPECT_TRUE(route.at(boundary * step + 3 * route.lapSeconds(), step).keys[S]) << step;
    }
}

TEST(Route, TheCursorTravelsAtTheLegsRateAndCarriesOnOverLaps)
{
    const Route route({{.seconds = 0.2, .cursorDx = 30.0, .cursorDy = -10.0}, {.seconds = 0.1}});
    RouteStep frame = route.at(0.0, 0.1);
    EXPECT_TRUE(frame.cursorMoved);
    EXPECT_DOUBLE_EQ(frame.cursorX, Route::CursorStartX + 3.0);
    EXPECT_DOUBLE_EQ(frame.cursorY, Route::CursorStartY - 1.0);
    // A frame of any length ends where the cursor is at its end.
    EXPECT_NEAR(route.at(0.0, 0.15).cursorX, Route::CursorStartX + 4.5, 1e-9);
    frame = route.at(0.2, 0.1);
    EXPECT_FALSE(frame.cursorMoved);
    EXPECT_NEAR(frame.cursorX, Route::CursorStartX + 6.0, 1e-9);
    // The second lap carries on from where the first left the cursor.
    EXPECT_NEAR(route.at(0.3, 0.1).cursorX, Route::CursorStartX + 9.0, 1e-9);
}

TEST(Route, HoldingTheStreamPressesSpaceEverywhereAndOtherKeysStayUp)
{
    const Route route = Route::standard();
    const double step = 1.0 / 60.0;
    long streaming = 0;
    for (long frame = 0; frame < route.lapFrames(step); ++frame) {
        EXPECT_TRUE(route.at(frame * step, step, true).keys[Space]) << frame;
        const auto keys = route.at(frame * step, step).keys;
        streaming += keys[Space] ? 1 : 0;
        for (std::size_t key = 0; key < keys.size(); ++key) {
            if (key == W || key == A || key == S || key == D || key == Space) continue;
            ASSERT_FALSE(keys[key]) << "key " << key << " on frame " << frame;
        }
    }
    // The standard route streams only part of the way.
    EXPECT_GT(streaming, 0);
    EXPECT_LT(streaming, route.lapFrames(step));
}

TEST(Route, TheStandardRouteIsAClosedLoopInWholeTenthsOfASecond)
{
    // As long forward as back, left as right; the cursor comes back, and only
    // while hovering, so every move keeps the starting heading.
    const Route route = Route::standard();
    double forward = 0.0, left = 0.0, cursorX = 0.0, cursorY = 0.0;
    for (const Leg& leg : route.legs()) {
        forward += (leg.forward ? leg.seconds : 0.0) - (leg.back ? leg.seconds : 0.0);
        left += (leg.left ? leg.seconds : 0.0) - (leg.right ? leg.seconds : 0.0);
        cursorX += leg.cursorDx * leg.seconds;
        cursorY += leg.cursorDy * leg.seconds;
        const bool moving = leg.forward || leg.back || leg.left || leg.right;
        const bool turning = leg.cursorDx != 0.0 || leg.cursorDy != 0.0;
        EXPECT_FALSE(moving && turning);
        EXPECT_NEAR(leg.seconds * 10.0, std::round(leg.seconds * 10.0), 1e-9);
    }
    EXPECT_NEAR(forward, 0.0, 1e-9);
    EXPECT_NEAR(left, 0.0, 1e-9);
    EXPECT_NEAR(cursorX, 0.0, 1e-9);
    EXPECT_NEAR(cursorY, 0.0, 1e-9);
    const double end = route.lapSeconds();
    EXPECT_NEAR(route.at(end - 0.1, 0.1).cursorX, Route::CursorStartX, 1e-9);
    EXPECT_NEAR(route.at(end - 0.1, 0.1).cursorY, Route::CursorStartY, 1e-9);
}
