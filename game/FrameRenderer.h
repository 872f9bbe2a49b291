// Draws one render pass each time the frame loop asks, choosing what to draw
// and with which program and uniforms from the camera's current pass name.
// Also holds the game state: the running flag, the score, the people's walk
// and reactions (each person's look and act is set before its draw, in every
// pass), the wings' flap, and the "+10" of each recent hit.
// Owns the shadow map, the map screen buffer, the view frustum and the two
// text renderers.
//
// Per frame, advance() moves the world on by the frame's time step, once,
// before the passes; the passes then only draw, apart from the hit test.
// Per pass, in order: sky box, island, scene models and people, particles and
// hit test, map quad and water, debug pictures, score and the hits' "+10"s
// (see renderPass()). A hit also starts a splash on the person. The "map"
// pass draws only while the map is shown (F7); otherwise it only tests for hits.
// The caller binds the pass's target and clears it first.
#pragma once
#include "game/Bystanders.h"
#include "game/FlightCamera.h"
#include "game/HitTest.h"
#include "game/ParticleStream.h"
#include "game/PeopleWalk.h"
#include "game/SceneLens.h"
#include "game/ScorePopups.h"
#include "game/WingBeat.h"
#include "game/WingFlap.h"
#include "game/WorldPace.h"
#include "render/ScreenBuffer.h"
#include "render/ShaderLibrary.h"
#include "render/WindowSize.h"
#include "scene/Frustum.h"
#include "scene/ShadowMap.h"
#include "scene/World.h"
#include "ui/TextRenderer.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Skyhog::Game {

class FrameRenderer {
public:
    FrameRenderer(const WindowSize& windowSize, FlightCamera& camera, Scene::World& world, const ShaderLibrary& shaders,
                  ParticleStream& particles);
    ~FrameRenderer() = default;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws the camera's current pass into the bound, cleared target.
    void renderPass();
    // The window's picture is now width x height pixels (the framebuffer's
    // size): every offscreen target, the projections and the culling lens
    // follow it. A size of 0 (a minimised window) changes nothing.
    void resize(int width, int height);
    // Draws the frames-per-second text where the fps line has always been
    // (above the text space's top edge, so it does not show).
    void showFps(const std::string& text);
    // Moves the world on by the camera's time step, once per frame before the
    // passes: the particle stream, the hits' "+10"s, the people's walk and
    // the wings' beat at WorldPace's steps, and the people's reactions.
    void advance();
    // The frame's clock in seconds, for the water's moving distortion.
    void setFrameTime(double seconds) { frameTime_ = seconds; }
    // While paused the passes draw the world as it stands: the people do not
    // walk, the wings do not beat, the stream hits nobody, and the main pass
    // shows how to play on. (The particles and the time hold still because
    // the caller stops advancing the world.)
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    bool running() const { return running_; }
    int score() const { return score_; }
    // The left wing's flap angle from rest, in degrees.
    float wingDegrees() const { return flap_.leftDegrees(); }
    GLuint getMapFramebuffer() const { return mapBuffer_.getFramebuffer(); }
    GLuint getShadowFramebuffer() const { return shadowMap_.getFramebuffer(); }
    const std::vector<Scene::Model*>& visibleModels() const { return visibleModels_; }
    // The "+10" of each recent hit, drawn over the main pass where the person was.
    const ScorePopups& popups() const { return popups_; }
    glm::mat4 projection() const { return projection_; }
    Helper::Frustum& frustum() { return frustum_; }

    // The texture unit of the shadow map in the water draw (the water's own pictures use 0 to 3).
    static constexpr int WaterShadowUnit = 4;
    // The darker spot on sand and sea straight under the pig, where its
    // stream lands: about as wide as the pig's body (world units).
    static constexpr float AimSpotRadius = 0.6f;

private:
    // The scene models to draw: those the frustum keeps (with culling on)
    // that reach into the pass (the water passes keep only one side of the
    // sea, and leave out what the island's sand hides of it).
    // The projections and the culling lens for the current aspect.
    void fitLenses();
    void collectVisibleModels(std::string_view pass);
    bool reaches(const Scene::Model& model, std::string_view pass) const;
    // Whether the model reaches the pass and is not hidden behind the island's sand there.
    bool drawnIn(Scene::Model& model, std::string_view pass);
    // The water passes draw only the rows their pictures are read in: the
    // sea's, up to a little past its horizon (SceneLens::seaShare), unless
    // the pictures are shown whole (F7). Whether it cut the pass short.
    bool cutToTheSea(std::string_view pass) const;
    bool streaming() const; // the stream is drawn and tested for hits
    void drawSky();
    void setLitUniforms(const ShaderProgram& program, std::string_view pass, const glm::mat4& view) const;
    // Makes program current with the lit uniforms and the shadow map on unit 1.
    void useLitProgram(const ShaderProgram& program, std::string_view pass, const glm::mat4& view) const;
    void drawIsland(std::string_view pass, const glm::mat4& view);
    // The sand's and the sea's "aimSpot": the pig's x and z, and the spot's radius.
    glm::vec3 aimSpot() const;
    // The walk's and the flap's steps for seconds of game time.
    void advanceWalkAndFlap(float seconds);
    void poseThePig();
    // Eases the people's reactions to where the pig is and what it does.
    void advanceReactions(float seconds);
    // Sets the people's look and act on the program in use, for one of them.
    void setPersonUniforms(const Scene::Model& person, GLint lookAt, GLint actAt) const;
    void drawModels(std::string_view pass, const glm::mat4& view);
    void drawParticlesAndHit(const glm::mat4& view);
    void hitTest();
    void drawWater(std::string_view pass, const glm::mat4& view);
    void drawOverlays(const glm::mat4& view);
    // Text at (x, y) in text units over a dark shadow down and to the right,
    // so that it reads on sky, clouds, sand and sea alike. The caller keeps
    // depth writes off, or the shadow would keep the text out of its pixels.
    void drawShadowed(const std::string& text, glm::vec2 at, float scale, glm::vec3 colour, float opacity);

    const WindowSize& windowSize_;
    FlightCamera& camera_;
    Scene::World& world_;
    const ShaderLibrary& shaders_;
    ParticleStream& particles_;
    Scene::ShadowMap shadowMap_;
    Scene::Lamp& lamp_;
    Ui::TextRenderer fpsText_;
    ScreenBuffer mapBuffer_;
    CameraRig& rig_;
    bool running_ = true;
    bool paused_ = false;
    Helper::Frustum frustum_;
    float aspect_;
    glm::ivec2 pictureSize_;     // the window's and the water passes' pictures, in pixels
    float passEyeHeight_ = 0.0f; // how high the current pass looks from
    // Whether this pass leaves out what only the sea behind the island's sand
    // would show, and the player's eye and view that decide it.
    bool islandHides_ = false;
    SceneLens::PlayerSight playerSight_;
    int score_ = 0;
    std::vector<Scene::Model*> visibleModels_;
    Scene::SkyBox& skyBox_;
    WorldPace pace_;
    PeopleWalk walk_;
    WingFlap flap_;
    // The people as the world made them, hit or not: a person's index here
    // names its look and its reactions.
    std::vector<Scene::Model*> cast_;
    Bystanders bystanders_;
    std::vector<glm::vec2> spots_; // where each of the cast stands, reused every frame
    // Where the people's programs (lit and depth) take a person's look and
    // act, looked up once.
    GLint litLookAt_ = -1;
    GLint litActAt_ = -1;
    GLint depthLookAt_ = -1;
    GLint depthActAt_ = -1;
    WingBeat beat_;
    // Seconds of game time for the people's breathing and looking about
    // (the shaders' "personClock"), wrapped where all their rhythms repeat.
    static constexpr double PeopleClockWrap = 600.0;
    double peopleClock_ = 0.0;
    glm::mat4 heading_{1.0f}; // the pig's last heading pose
    Ui::TextRenderer scoreText_;

    // Fixed for the whole run, so computed once.
    glm::mat4 projection_;
    glm::mat4 skyProjection_;
    glm::mat4 lightSpace_;
    glm::mat4 skyView_{1.0f};
    double frameTime_ = 0.0;
    std::vector<Box> peopleBoxes_; // reused by every hit test
    ScorePopups popups_;
    float popupHalfWidth_ = 0.0f; // half the "+10"'s width in text units, measured once
    float pauseLineX_ = 0.0f;     // where the centred pause line starts, measured once
};

} // namespace Skyhog::Game
