// Camera rig and key controls: mouse look, the two front formulas, the view
// of each pass, movement scaled by the time step, toggles and filters; and
// the pace of the people's walk and the wings' beat, and their looks, turns
// and reactions.
#include "game/Bystanders.h"
#include "game/CameraRig.h"
#include "game/KeyControls.h"
#include "game/PeopleWalk.h"
#include "game/SceneLens.h"
#include "game/WingBeat.h"
#include "game/WingFlap.h"
#include "game/WorldPace.h"
#include "tests/game/TestModels.h"
#include "render/SceneLayout.h"
#include "tests/support/VecNear.h"

#include <GL/glcorearb.h> // the filter values the controls must hand to OpenGL
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <tuple>
#include <vector>

using namespace Skyhog::Game;
using SkyhogTest::BareModel;
using SkyhogTest::expectNear;

namespace {

const glm::vec3 Lamp(0.0f, 200.0f, -30.0f);

// Places a pig like the game's: translation (0, 28, 5), scale 0.8.
void place(BareModel& pig)
{
    pig.place({0.0f, 28.0f, 5.0f}, 0.8f);
}

KeyState keysHeld(std::initializer_list<int> held)
{
    KeyState keys{};
    for (int key : held) keys[static_cast<std::size_t>(key)] = true;
    return keys;
}

} // namespace

TEST(CameraRig, FollowsThePigAfterUpdateAndStartsLookingAlongPlusZ)
{
    BareModel pig;
    place(pig);
    CameraRig rig(pig);
    expectNear(rig.getPosition(), {0.0f, 3.85f, -1.0f}); // z negated until the first update
    rig.update();
    expectNear(rig.getPosition(), {0.0f, 3.85f, 1.0f});
    expectNear(rig.getFront(), {0.0f, 0.0f, 1.0f});
}

TEST(CameraRig, MouseLookTurnsByCursorTravelAndIgnoresTheFirstEvent)
{
    BareModel pig;
    CameraRig rig(pig);
    rig.mouseLook(900.0f, 100.0f, true);
    EXPECT_FLOAT_EQ(rig.getYaw(), -90.0f);
    EXPECT_FLOAT_EQ(rig.getPitch(), 0.0f);
    rig.mouseLook(880.0f, 110.0f, false); // 20 left, 10 down
    EXPECT_FLOAT_EQ(rig.getYaw(), -89.0f);
    EXPECT_FLOAT_EQ(rig.getPitch(), 0.5f);
}

TEST(CameraRig, PitchStaysWithinEightyNineDegrees)
{
    BareModel pig;
    CameraRig rig(pig);
    rig.mouseLook(0.0f, 0.0f, true);
    rig.mouseLook(0.0f, 100000.0f, false);
    EXPECT_FLOAT_EQ(rig.getPitch(), 89.0f);
    rig.mouseLook(0.0f, -100000.0f, false);
    EXPECT_FLOAT_EQ(rig.getPitch(), -89.0f);
    EXPECT_NEAR(glm::length(rig.getFront()), 1.0f, 1e-5f);
}

TEST(CameraRig, FrontFormulasForChaseAndFreeFlight)
{
    BareModel pig;
    CameraRig chase(pig);
    chase.mouseLook(0.0f, 0.0f, true);
    chase.mouseLook(-600.0f, 600.0f, false); // yaw -60, pitch 30
    const float a = glm::radians(-60.0f), b = glm::radians(30.0f);
    expectNear(chase.getFront(), {std::cos(a) * std::cos(b), std::sin(b), -std::sin(a) * std::cos(b)});

    CameraRig free(pig);
    free.setFreeFlight(true);
    free.mouseLook(0.0f, 0.0f, true);
    free.mouseLook(-600.0f, 600.0f, false);
    expectNear(free.getFront(),
               glm::normalize(glm::vec3(std::cos(a) * std::cos(b), std::sin(b) + 0.7f, -std::sin(a) * std::cos(b))));

    // Straight ahead, both agree on the heading; free flight tilts upwards.
    CameraRig level(pig);
    level.setCullingView(true);
    level.mouseLook(5.0f, 5.0f, true);
    expectNear(level.getFront(), glm::normalize(glm::vec3(0.0f, 0.7f, 1.0f)));
}

TEST(CameraRig, TheChaseViewTiltsByThePitchWithoutTurningAwayFromTheYaw)
{
    // However far the view tilts, it keeps the yaw's heading, and W moves the
    // pig that way.
    BareModel pig;
    KeyControls controls(0.0);
    for (const float yaw : {-90.0f, -30.0f, 45.0f, 170.0f}) {
        for (const float pitch : {-89.0f, -80.0f, -65.0f, -30.0f, 0.0f, 60.0f}) {
            SCOPED_TRACE("yaw " + std::to_string(yaw) + ", pitch " + std::to_string(pitch));
            CameraRig rig(pig);
            rig.mouseLook(0.0f, 0.0f, true);
            rig.mouseLook((-90.0f - yaw) / CameraRig::MouseSensitivity, pitch / CameraRig::MouseSensitivity, false);
            const glm::vec3 front = rig.getFront();
            const glm::vec3 heading(std::cos(glm::radians(yaw)), 0.0f, -std::sin(glm::radians(yaw)));
            expectNear(glm::normalize(glm::vec3(front.x, 0.0f, front.z)), heading);
            EXPECT_NEAR(glm::degrees(std::asin(front.y)), pitch, 0.01f);
            const auto step = controls.process(keysHeld({Key::W}), 0.1f, front, rig.getUp(), 0.0);
            expectNear(glm::normalize(step.displacement), heading);
        }
    }
}

TEST(CameraRig, TiltedWellDownThePlayerSeesWhereTheStreamLands)
{
    // The stream falls straight down: the spot under the pig, on the sea or
    // on sand nearer the pig, must be on screen above its bottom tenth.
    namespace Layout = Skyhog::Scene::Layout;
    BareModel pig;
    pig.place(Layout::PigOffset, Layout::PigScale);
    for (const float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
        const glm::mat4 projection = SceneLens::projection(aspect);
        for (const float pitch : {-60.0f, -65.0f, -70.0f, -80.0f}) {
            CameraRig rig(pig);
            rig.mouseLook(0.0f, 0.0f, true);
            rig.mouseLook(-300.0f, pitch / CameraRig::MouseSensitivity, false);
            rig.update();
            const glm::vec3 p = rig.getPosition();
            for (float ground = Layout::WaterLevel; ground < p.y - 0.5f; ground += 1.0f) {
                SCOPED_TRACE("aspect " + std::to_string(aspect) + ", pitch " + std::to_string(pitch) + ", ground " +
                             std::to_string(ground));
                const glm::vec4 clip = projection * rig.viewFor("main", Lamp) * glm::vec4(p.x, ground, p.z, 1.0f);
                ASSERT_GT(clip.w, 0.0f);
                EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-3f);
                EXPECT_GT(clip.y / clip.w, -0.8f);
                EXPECT_LT(clip.y / clip.w, 1.0f);
            }
        }
    }
}

TEST(CameraRig, ViewOfEachPass)
{
    BareModel pig;
    place(pig);
    CameraRig rig(pig);
    rig.update();
    const glm::vec3 p = rig.getPosition();
    const glm::vec3 f = rig.getFront();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const auto same = [](const glm::mat4& a, const glm::mat4& b) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f);
    };
    same(rig.viewFor("main", Lamp), glm::lookAt(p - 4.0f * f, p, up));
    same(rig.viewFor("refraction", Lamp), glm::lookAt(p - 4.0f * f, p, up));
    const glm::vec3 low(p.x, p.y - 12.0f, p.z);
    same(rig.viewFor("reflection", Lamp), glm::lookAt(low, low + f, glm::vec3(0.0f, -1.0f, 0.0f)));
    same(rig.viewFor("shadow", Lamp), glm::lookAt(Lamp, Lamp - glm::vec3(0, 100, 0), glm::vec3(0, 0, 1)));
    same(rig.viewFor("map", Lamp), glm::lookAt(glm::vec3(0, 90, 0), glm::vec3(0, 89, 0), glm::vec3(0, 0, 1)));

    // The eye's right points to the viewer's right: -x when looking along +z.
    expectNear(rig.eyeFor("main", Lamp).right(), {-1.0f, 0.0f, 0.0f});
}

TEST(CameraRig, FreeFlightConsumesThePendingDisplacementOnce)
{
    BareModel pig;
    place(pig);
    CameraRig rig(pig);
    rig.update();
    rig.setFreeFlight(true);
    const glm::vec3 start = rig.getPosition();
    rig.setPending({1.0f, 2.0f, 3.0f});
    rig.update();
    expectNear(rig.getPosition(), start + glm::vec3(1.0f, 2.0f, 3.0f));
    rig.update(); // released keys: the viewpoint stops at once
    expectNear(rig.getPosition(), start + glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(KeyControls, MovementIsScaledByTheTimeStepAndOppositeKeysCancel)
{
    KeyControls controls(0.0);
    const glm::vec3 front(0.0f, 0.0f, 1.0f), up(0.0f, 1.0f, 0.0f);
    auto step = controls.process(keysHeld({Key::W}), 0.1f, front, up, 0.0);
    expectNear(step.displacement, {0.0f, 0.0f, 5.0f});

    step = controls.process(keysHeld({Key::W, Key::S}), 0.1f, front, up, 0.0);
    expectNear(step.displacement, {0.0f, 0.0f, 0.0f});

    step = controls.process(keysHeld({Key::W, Key::A}), 0.1f, front, up, 0.0);
    EXPECT_NEAR(glm::length(step.displacement), 5.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_GT(step.displacement.x, 0.0f); // A moves to the viewer's left, +x when facing +z

    // Looking down steeply still moves horizontally at full speed.
    step = controls.process(keysHeld({Key::W}), 0.1f, glm::normalize(glm::vec3(0.0f, -0.9f, 0.1f)), up, 0.0);
    expectNear(step.displacement, {0.0f, 0.0f, 5.0f});
}

TEST(KeyControls, PeeFlagFollowsSpaceEveryFrame)
{
    KeyControls controls(0.0);
    const glm::vec3 front(0, 0, 1), up(0, 1, 0);
    controls.process(keysHeld({Key::Space}), 0.016f, front, up, 0.0);
    EXPECT_TRUE(controls.peeing());
    controls.process(keysHeld({}), 0.016f, front, up, 0.0);
    EXPECT_FALSE(controls.peeing());
}

TEST(KeyControls, TogglesActOncePerPressHoweverLongTheKeyIsHeld)
{
    KeyControls controls(0.0);
    const glm::vec3 front(0, 0, 1), up(0, 1, 0);
    const KeyState held = keysHeld({Key::F1, Key::F3, Key::F6, Key::F7, Key::F8});
    for (int frame = 0; frame < 7; ++frame) controls.process(held, 0.016f, front, up, 0.0);
    EXPECT_TRUE(controls.freeFlight());
    EXPECT_TRUE(controls.wireframe());
    EXPECT_TRUE(controls.shadowDebug());
    EXPECT_TRUE(controls.waterDebug());
    EXPECT_TRUE(controls.cullingOn());

    controls.process(keysHeld({}), 0.016f, front, up, 0.0);           // released
    const auto step = controls.process(held, 0.016f, front, up, 0.0); // pressed again
    EXPECT_FALSE(controls.freeFlight());
    EXPECT_FALSE(controls.wireframe());
    EXPECT_TRUE(step.wireframeChanged);
    EXPECT_FALSE(controls.cullingOn());
}

TEST(KeyControls, FilterKeysShareAOneSecondTimerFromTheTruncatedActionTime)
{
    KeyControls controls(10.7); // timer starts at 10
    const glm::vec3 front(0, 0, 1), up(0, 1, 0);
    EXPECT_EQ(controls.filters(), (TextureFilters{GL_LINEAR, GL_LINEAR}));

    EXPECT_FALSE(controls.process(keysHeld({Key::F4}), 0.016f, front, up, 10.9).filtersChanged);
    auto step = controls.process(keysHeld({Key::F4}), 0.016f, front, up, 11.2);
    EXPECT_TRUE(step.filtersChanged);
    EXPECT_FALSE(controls.linearFiltering());
    EXPECT_EQ(controls.filters(), (TextureFilters{GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST})); // mode -1

    // F5 shares the timer (now 11): not before 12.
    EXPECT_FALSE(controls.process(keysHeld({Key::F5}), 0.016f, front, up, 11.9).filtersChanged);
    step = controls.process(keysHeld({Key::F5}), 0.016f, front, up, 12.5);
    EXPECT_TRUE(step.filtersChanged);
    EXPECT_EQ(controls.mipmapMode(), 0);
    EXPECT_EQ(controls.filters(), (TextureFilters{GL_NEAREST, GL_NEAREST}));
    controls.process(keysHeld({Key::F5}), 0.016f, front, up, 13.5);
    EXPECT_EQ(controls.mipmapMode(), 1);
    EXPECT_EQ(controls.filters(), (TextureFilters{GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST}));
}

TEST(KeyControls, FilterTable)
{
    EXPECT_EQ(filtersFor(1, true), (TextureFilters{GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR}));
    EXPECT_EQ(filtersFor(-1, true), (TextureFilters{GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR}));
    EXPECT_EQ(filtersFor(0, true), (TextureFilters{GL_LINEAR, GL_LINEAR}));
    EXPECT_EQ(filtersFor(1, false), (TextureFilters{GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST}));
}

TEST(CameraRig, ThePigFacesTheWayWMovesItForEveryYaw)
{
    BareModel pig;
    CameraRig rig(pig);
    KeyControls controls(0.0);
    rig.mouseLook(0.0f, 0.0f, true);
    float x = 0.0f;
    for (int turn = 0; turn < 12; ++turn) {
        x -= 700.0f; // 35 degrees further each time
        rig.mouseLook(x, 0.0f, false);
        const auto step = controls.process(keysHeld({Key::W}), 0.1f, rig.getFront(), rig.getUp(), 0.0);
        // The nose is +z in the pig's file.
        const glm::vec3 nose = glm::vec3(rig.headingPose() * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
        expectNear(nose, glm::normalize(step.displacement));
    }
}

TEST(CameraRig, CullingKeepsEverythingTheDrawnViewShowsHoweverTheViewTilts)
{
    // With culling on, the view looks upward (the added 0.7 in the front), and
    // pitched up or down it is tilted away from (0, 1, 0). Every point inside
    // the drawn projection, from its near plane to its far one, must survive
    // the frustum the renderer builds for that pass.
    using Skyhog::Helper::Frustum;
    BareModel pig;
    place(pig);
    const float aspect = 1024.0f / 768.0f;
    const glm::mat4 projection = SceneLens::projection(aspect);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-0.98f, 0.98f);
    std::uniform_real_distribution<float> depth(SceneLens::Near * 1.05f, SceneLens::Far * 0.98f);
    for (const float pitch : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}) {
        CameraRig rig(pig);
        rig.setCullingView(true);
        rig.mouseLook(0.0f, 0.0f, true);
        rig.mouseLook(-300.0f, pitch / CameraRig::MouseSensitivity, false); // yaw -75
        rig.update();
        for (const char* pass : {"main", "reflection", "refraction", "map"}) {
            SCOPED_TRACE(std::string(pass) + " at pitch " + std::to_string(pitch));
            Frustum frustum(1024.0f, 768.0f);
            SceneLens::setCullingLens(frustum, aspect);
            SceneLens::aimFrustum(frustum, rig.eyeFor(pass, Lamp));
            const glm::mat4 toWorld = glm::inverse(rig.viewFor(pass, Lamp));
            int rejected = 0;
            for (int i = 0; i < 2000; ++i) {
                // A point of the drawn view: across its width and height, at some distance.
                const float d = depth(random);
                const glm::vec4 seen(across(random) * d / projection[0][0], across(random) * d / projection[1][1], -d,
                                     1.0f);
                const glm::vec3 point(toWorld * seen);
                if (frustum.test(glm::mat4(1.0f), point, point) == Frustum::Outside) ++rejected;
            }
            EXPECT_EQ(rejected, 0);
            // Still a frustum: what lies behind the eye goes.
            const glm::vec3 behind(toWorld * glm::vec4(0.0f, 0.0f, 5.0f, 1.0f));
            EXPECT_EQ(frustum.test(glm::mat4(1.0f), behind, behind), Frustum::Outside);
        }
    }
}

TEST(WingFlap, TheWingTipsRiseAndFallAtEveryHeading)
{
    // Wing tips like the generated wings': far out to each side, above the body axis.
    const glm::vec4 leftTip(6.85f, 3.8f, 0.4f, 1.0f), rightTip(-6.85f, 3.8f, 0.4f, 1.0f);
    BareModel pig;
    CameraRig rig(pig);
    rig.mouseLook(0.0f, 0.0f, true);
    float x = 0.0f;
    for (const float heading : {0.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE("heading " + std::to_string(heading));
        rig.mouseLook(x, 0.0f, false);
        x -= 90.0f / CameraRig::MouseSensitivity; // the next heading is a quarter turn on
        const glm::mat4 pose = rig.headingPose();
        const glm::vec3 forward(pose * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
        expectNear(forward, {std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))});

        // From one end of the swing to the other.
        WingFlap flap;
        while (flap.count() <= WingFlap::Limit) flap.advance();
        const glm::mat4 leftUp = flap.leftPose(pose), rightUp = flap.rightPose(pose);
        EXPECT_NEAR(flap.leftDegrees(), 2.55f, 1e-4f);
        while (flap.count() >= -WingFlap::Limit) flap.advance();
        EXPECT_NEAR(flap.leftDegrees(), -2.55f, 1e-4f);
        for (const auto& [tip, up, down] :
             {std::tuple{leftTip, leftUp, flap.leftPose(pose)}, std::tuple{rightTip, rightUp, flap.rightPose(pose)}}) {
            const glm::vec3 travel(up * tip - down * tip);
            EXPECT_GT(std::abs(travel.y), 0.5f) << "the tip does not rise and fall";
            EXPECT_NEAR(glm::dot(travel, forward), 0.0f, 1e-4f) << "the tip swings forward and back";
        }
    }
}

TEST(WorldPace, PeopleAndWingsKeepTheirPaceAtAnyFrameRate)
{
    // Seven seconds of game time in frames of each length: the same steps,
    // so the people end where they would at 10 frames a second and turn back
    // at the same moments, and the wings stand at the same angle and the
    // same point of their beat.
    struct Run {
        float walked = 0.0f;
        float firstTurn = -1.0f; // seconds
        float wingDegrees = 0.0f;
        float beat = 0.0f;
    };
    const auto fly = [](int framesPerSecond) {
        WorldPace pace;
        PeopleWalk walk;
        WingFlap flap;
        WingBeat beat;
        Run run;
        const double step = 1.0 / framesPerSecond;
        for (int frame = 1; frame <= 7 * framesPerSecond; ++frame) {
            beat.advance(step);
            for (int n = pace.take(step); n > 0; --n) {
                const float moved = walk.step(Skyhog::Scene::Layout::PeopleCount);
                if (moved < 0.0f && run.firstTurn < 0.0f) run.firstTurn = static_cast<float>(frame * step);
                run.walked += moved;
                flap.advance();
            }
        }
        run.wingDegrees = flap.leftDegrees();
        run.beat = beat.radians();
        return run;
    };
    const Run slow = fly(10);
    // 13 people count 1000 in 77 steps: a turn after 1.54 s.
    EXPECT_NEAR(slow.firstTurn, 1.6f, 0.05f);
    for (const int rate : {60, 144, 240, 1000}) {
        SCOPED_TRACE(std::to_string(rate) + " frames a second");
        const Run fast = fly(rate);
        EXPECT_NEAR(fast.walked, slow.walked, 1e-3f);
        EXPECT_NEAR(fast.firstTurn, slow.firstTurn, 0.1f);
        EXPECT_NEAR(fast.wingDegrees, slow.wingDegrees, 0.06f);
        EXPECT_NEAR(fast.beat, slow.beat, 1e-3f);
    }
    // 7 s is seven and seven ninths beats.
    EXPECT_NEAR(slow.beat, 2 * 3.14159265f * (7.0f / 0.9f - 7.0f), 1e-3f);

    // A frame's fraction of a step is carried on; a step that is no time moves nothing.
    WorldPace pace;
    EXPECT_EQ(pace.take(0.03), 1);
    EXPECT_EQ(pace.take(0.03), 2);
    EXPECT_EQ(pace.take(-1.0), 0);
    EXPECT_EQ(pace.take(std::nan("")), 0);
    WingBeat beat;
    beat.advance(-1.0);
    beat.advance(std::nan(""));
    EXPECT_EQ(beat.radians(), 0.0f);
}

TEST(SceneLens, TheWaterPassesDrawOnlyWhatReachesTheirSideOfTheSea)
{
    // Boxes of height 1 standing at heights around the sea (at -5), carried by a turn and a shift as a model matrix is.
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3.0f, 0.0f, 2.0f)),
                                         glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const auto reaches = [&](const char* pass, float bottom) {
        return SceneLens::reachesPass(pass, 20.0f, turned, {-1.0f, bottom, -1.0f}, {1.0f, bottom + 1.0f, 1.0f});
    };
    EXPECT_TRUE(reaches("reflection", -4.0f));
    EXPECT_FALSE(reaches("refraction", -4.0f)); // a palm on the beach: nothing of it under water
    EXPECT_FALSE(reaches("reflection", -7.0f)); // the sea floor: nothing of it above
    EXPECT_TRUE(reaches("refraction", -7.0f));
    EXPECT_TRUE(reaches("reflection", -5.5f) && reaches("refraction", -5.5f)); // a hull in the water
    // The sea covers all that lies under it in the passes that draw it, seen from above it.
    EXPECT_TRUE(reaches("shadow", -70.0f) && reaches("shadow", 70.0f));
    for (const char* pass : {"main", "map"}) {
        EXPECT_TRUE(reaches(pass, -5.5f) && reaches(pass, 70.0f));
        EXPECT_FALSE(reaches(pass, -7.0f));
        EXPECT_TRUE(SceneLens::reachesPass(pass, -6.0f, turned, {-1.0f, -7.0f, -1.0f}, {1.0f, -6.0f, 1.0f}));
    }
    // Upside down, the box's lowest corner is its top in the file.
    const glm::mat4 flipped = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f));
    EXPECT_TRUE(SceneLens::reachesPass("refraction", 20.0f, flipped, {-1.0f, 4.5f, -1.0f}, {1.0f, 5.5f, 1.0f}));

    // An island 15 units round (0, 20) rising 1.75 over the sea, seen level
    // from the start, 4 units behind the pig. Whatever only the sea behind its
    // sand would show, mirrored or seen through, a water pass may leave out.
    std::vector<glm::vec3> island;
    const auto sand = [](float x, float z) {
        const float r = glm::length(glm::vec2(x, z - 20.0f)) / 15.0f;
        return -5.0f + 1.75f * (1.0f - r * r);
    };
    for (float x = -20.0f; x < 20.0f; x += 1.0f)
        for (float z = 0.0f; z < 40.0f; z += 1.0f)
            for (const glm::vec2 corner :
                 {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
                island.emplace_back(x + corner.x, sand(x + corner.x, z + corner.y), z + corner.y);
    const Ground ground(island, -5.0f);
    const glm::vec3 eye(0.0f, 3.85f, -3.0f);
    const glm::mat4 viewProjection =
        SceneLens::projection(4.0f / 3.0f) * glm::lookAt(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const auto hidden = [&](const char* pass, glm::vec3 at, float height, glm::vec3 from) {
        const glm::mat4 placed = glm::translate(glm::mat4(1.0f), at);
        return SceneLens::hiddenByTheIsland(pass, SceneLens::playerSight(from, viewProjection), ground, placed,
                                            {-0.5f, 0.0f, -0.5f}, {0.5f, height, 0.5f});
    };
    EXPECT_TRUE(hidden("reflection", {2.0f, -3.3f, 24.0f}, 4.0f, eye));    // a palm inland
    EXPECT_FALSE(hidden("reflection", {2.0f, -4.9f, 33.5f}, 4.0f, eye));   // on the far beach
    EXPECT_TRUE(hidden("reflection", {2.0f, -4.9f, 6.5f}, 4.0f, eye));     // mirrored below the picture
    EXPECT_FALSE(hidden("reflection", {-14.0f, -4.9f, 21.0f}, 4.0f, eye)); // on the side's beach
    EXPECT_FALSE(hidden("reflection", {3.0f, -5.5f, 45.0f}, 2.0f, eye));   // a boat beyond the island
    EXPECT_FALSE(hidden("reflection", {0.0f, -3.3f, -8.0f}, 4.0f, eye));   // behind the eye
    EXPECT_TRUE(hidden("refraction", {0.0f, -8.0f, 20.0f}, 2.0f, eye));    // the floor under the sand
    EXPECT_FALSE(hidden("refraction", {0.0f, -8.0f, 45.0f}, 2.0f, eye));   // under the open sea
    EXPECT_FALSE(hidden("main", {2.0f, -3.3f, 24.0f}, 4.0f, eye));
    EXPECT_FALSE(hidden("reflection", {2.0f, -3.3f, 24.0f}, 4.0f, glm::vec3(0.0f, -6.0f, -3.0f)));
}

TEST(SceneLens, TheSeaShowsOnlyBelowItsHorizon)
{
    // The chase eye 4 units behind the pig, looking down by pitch degrees.
    const glm::mat4 projection = SceneLens::projection(4.0f / 3.0f);
    const auto eyeAt = [](float height, float pitch) {
        const float a = glm::radians(pitch);
        PassEye eye;
        eye.eye = glm::vec3(2.0f, height, 3.0f);
        eye.target = eye.eye + glm::vec3(0.6f * std::cos(a), std::sin(a), 0.8f * std::cos(a));
        return eye;
    };
    // The horizon lies as far above the middle as the view looks down.
    const float halfHeight = 1.0f / projection[1][1]; // the tangent of half the field of view
    for (float pitch : {-50.0f, -20.0f, 0.0f, 15.0f}) {
        const float expected = 0.5f - 0.5f * std::tan(glm::radians(pitch)) / halfHeight;
        EXPECT_NEAR(SceneLens::seaShare(projection, eyeAt(20.0f, pitch)), std::clamp(expected, 0.0f, 1.0f), 1e-4f)
            << pitch;
    }
    // Under the sea, looking straight down, or rolled, any row may show it.
    EXPECT_EQ(SceneLens::seaShare(projection, eyeAt(-6.0f, 0.0f)), 1.0f);
    PassEye down = eyeAt(20.0f, 0.0f);
    down.target = down.eye - glm::vec3(0.0f, 1.0f, 0.0f);
    down.up = glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(SceneLens::seaShare(projection, down), 1.0f);
    PassEye rolled = eyeAt(20.0f, 0.0f);
    rolled.up = glm::normalize(glm::vec3(0.8f, 1.0f, -0.6f));
    EXPECT_EQ(SceneLens::seaShare(projection, rolled), 1.0f);
}

TEST(Bystanders, ThirteenLooksOfTheirOwnThatTurnWithTheWalkAndReactAlikeAtAnyFrameRate)
{
    // No two share build, clothes and hair, and every kind of each is worn.
    std::set<std::tuple<Build, Clothes, Hair>> looks;
    std::set<Build> builds;
    std::set<Clothes> clothes;
    std::set<Hair> hair;
    for (int i = 0; i < 13; ++i) {
        const Look l = Bystanders::look(i);
        looks.insert({l.build, l.clothes, l.hair});
        builds.insert(l.build);
        clothes.insert(l.clothes);
        hair.insert(l.hair);
    }
    EXPECT_EQ(looks.size(), 13u);
    EXPECT_EQ(builds.size(), 6u);
    EXPECT_EQ(clothes.size(), 4u);
    EXPECT_EQ(hair.size(), 5u);

    // The walk turns back: everybody turns round over TurnSteps steps, through facing +z.
    Bystanders turning(13);
    for (int step = 0; step < 5; ++step) turning.walkStep(0.05f);
    EXPECT_EQ(turning.act(3).x, 1.0f);
    for (int step = 0; step < Bystanders::TurnSteps / 2; ++step) turning.walkStep(-0.05f);
    EXPECT_NEAR(turning.facing(), 0.0f, 1e-5f);
    for (int step = 0; step < Bystanders::TurnSteps / 2; ++step) turning.walkStep(-0.05f);
    EXPECT_EQ(turning.facing(), -1.0f);

    // Person 0 right under the pig, 1 a little off, 2 out of reach. The pig
    // flies over for half a second, streams for half a second, then leaves:
    // the same reactions at 10, 60, 144 and 1000 frames a second, eased over
    // EaseSeconds each way.
    const std::vector<glm::vec2> people = {{0.0f, 0.0f}, {3.0f, 0.0f}, {20.0f, 0.0f}};
    const auto run = [&](double fps, double seconds) {
        Bystanders b(3);
        // Frames of 1 / fps, the last one cut short at the moment looked at.
        for (int f = 0; f / fps < seconds - 1e-9; ++f) {
            const double t = f / fps;
            const glm::vec2 pig = t < 1.0 ? glm::vec2(0.0f) : glm::vec2(40.0f, 0.0f);
            b.advance(static_cast<float>(std::min(1.0 / fps, seconds - t)), pig, t >= 0.5 && t < 1.0, people);
        }
        return b;
    };
    const float ease = Bystanders::EaseSeconds;
    for (double fps : {10.0, 60.0, 144.0, 1000.0}) {
        SCOPED_TRACE(fps);
        const Bystanders over = run(fps, 0.5 * ease);
        EXPECT_NEAR(over.act(0).y, 0.5f, 1e-3f); // halfway to pointing
        EXPECT_EQ(over.act(2), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
        const Bystanders streaming = run(fps, 1.0);
        EXPECT_NEAR(streaming.act(0).z, 1.0f, 1e-3f); // shields the head
        EXPECT_NEAR(streaming.act(1).w, 1.0f, 1e-3f); // cringes
        EXPECT_NEAR(streaming.act(0).y, 0.0f, 1e-3f);
        const Bystanders leaving = run(fps, 1.0 + 0.5 * ease);
        EXPECT_NEAR(leaving.act(1).w, 0.5f, 1e-3f);
        const Bystanders gone = run(fps, 1.0 + ease + 0.05);
        EXPECT_EQ(glm::vec3(gone.act(0).y, gone.act(0).z, gone.act(0).w), glm::vec3(0.0f));
    }
}
