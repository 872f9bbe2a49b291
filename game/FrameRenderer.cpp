#include "game/FrameRenderer.h"

#include "game/GameStep.h"
#include "game/HitTest.h"
#include "game/SceneLens.h"
#include "render/DataPaths.h"
#include "render/Fatal.h"
#include "render/RenderPass.h"
#include "render/SceneLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Skyhog::Game {
namespace {

const std::string FontPath = DataRoot + "Models/arial.ttf";

// A hit's points, over the person: larger than the score, in gold with a
// dark shadow down and to the right (text units).
const std::string PopupText = "+10";
// A dark, soft panel under the score, so it reads over sand, sea and people,
// and over a palm's fronds, whose light and shade would show through a thinner one.
constexpr glm::vec3 ScoreBackingColour(0.08f, 0.05f, 0.03f);
constexpr float ScoreBackingOpacity = 0.8f;
constexpr float PopupScale = 1.0f;
constexpr glm::vec3 PopupColour(1.0f, 0.85f, 0.2f);
constexpr glm::vec3 PopupShadowColour(0.12f, 0.06f, 0.02f);
constexpr glm::vec2 PopupShadow(2.0f, -2.0f);
constexpr float PopupAboveHead = 1.0f; // world units: clear of the splash on the person

// The pause line, centred across the 800 x 600 text space in the sky above
// the pig, white over the "+10"s' dark shadow so that it reads on clouds too.
const std::string PauseText = "Paused - click to play";
constexpr float PauseScale = 0.9f;
constexpr float PauseBaseline = 430.0f;
constexpr glm::vec3 PauseColour(1.0f, 1.0f, 1.0f);

// The view with its translation removed: only the turn stays.
glm::mat4 withoutTranslation(const glm::mat4& view)
{
    return glm::mat4(glm::mat3(view));
}

glm::vec4 clipPlaneFor(std::string_view pass)
{
    using Scene::Layout::WaterLevel;
    if (pass == RenderPass::Reflection) return {0.0f, 1.0f, 0.0f, -WaterLevel}; // keep what is above the water
    if (pass == RenderPass::Refraction) return {0.0f, -1.0f, 0.0f, WaterLevel}; // keep what is below it
    return {0.0f, -1.0f, 0.0f, 10000.0f};                                       // keep everything
}

} // namespace

FrameRenderer::FrameRenderer(const WindowSize& windowSize, FlightCamera& camera, Scene::World& world,
                             const ShaderLibrary& shaders, ParticleStream& particles)
    : windowSize_(windowSize), camera_(camera), world_(world), shaders_(shaders), particles_(particles),
      shadowMap_(*shaders.get("DebugDepth"), windowSize.getWidth(), windowSize.getHeight()), lamp_(world.lamp()),
      fpsText_(shaders.get("Text"), FontPath),
      mapBuffer_(*shaders.get("Map"), windowSize.getHeight(), windowSize.getWidth()), rig_(camera.getRig()),
      frustum_(static_cast<float>(windowSize.getWidth()), static_cast<float>(windowSize.getHeight())),
      aspect_(static_cast<float>(windowSize.getWidth()) / static_cast<float>(windowSize.getHeight())),
      pictureSize_(windowSize.getWidth(), windowSize.getHeight()), skyBox_(world.skyBox()), cast_(world.people()),
      bystanders_(static_cast<int>(world.people().size())), scoreText_(shaders.get("Text"), FontPath)
{
    const GLuint lit = shaders.get("Shadow")->program(), depth = shaders.get("Depth")->program();
    litLookAt_ = glGetUniformLocation(lit, "personLook");
    litActAt_ = glGetUniformLocation(lit, "personAct");
    depthLookAt_ = glGetUniformLocation(depth, "personLook");
    depthActAt_ = glGetUniformLocation(depth, "personAct");
    popupHalfWidth_ = 0.5f * scoreText_.width(PopupText, PopupScale);
    pauseLineX_ = 400.0f - 0.5f * scoreText_.width(PauseText, PauseScale);
    fitLenses();
    // The light looks straight down; without its translation the shadow box is
    // a 100-unit cube centred on the world origin.
    lightSpace_ = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f) * withoutTranslation(camera_.lightView());
    visibleModels_.reserve(world.sceneModels().size());
    peopleBoxes_.reserve(world.people().size());
    spots_.reserve(cast_.size());
}

void FrameRenderer::resize(int width, int height)
{
    if (width < 1 || height < 1) return; // a minimised window keeps the targets it had
    shadowMap_.resize(width, height);
    mapBuffer_.resize(height, width);
    world_.water().resize(height, width);
    frustum_ = Helper::Frustum(static_cast<float>(width), static_cast<float>(height));
    aspect_ = static_cast<float>(width) / static_cast<float>(height);
    pictureSize_ = glm::ivec2(width, height);
    fitLenses();
}

void FrameRenderer::fitLenses()
{
    SceneLens::setCullingLens(frustum_, aspect_);
    projection_ = SceneLens::projection(aspect_);
    skyProjection_ = glm::perspective(1.0f, aspect_, 0.1f, 100.0f);
}

void FrameRenderer::advance()
{
    const float seconds = camera_.getDeltaTime();
    particles_.update(seconds);
    popups_.advance(seconds);
    if (!paused_) {
        advanceWalkAndFlap(seconds);
        advanceReactions(seconds);
        beat_.advance(seconds);
        peopleClock_ = std::fmod(peopleClock_ + usableStep(static_cast<double>(seconds)), PeopleClockWrap);
    }
}

void FrameRenderer::showFps(const std::string& text)
{
    fpsText_.drawText(text, 550.0f, 770.0f, 0.5f, glm::vec3(0.3f, 0.7f, 0.9f));
}

void FrameRenderer::renderPass()
{
    const std::string_view pass = camera_.getPass();
    if (world_.people().empty()) running_ = false;

    rig_.update();
    const glm::mat4 view = camera_.viewFor();
    skyView_ = withoutTranslation(view);

    poseThePig();
    collectVisibleModels(pass);
    // The map picture is on screen only in the water debug view (F7), so
    // otherwise its pass draws nothing: it only tests the stream for hits.
    if (pass == RenderPass::Map && !camera_.waterDebug()) {
        if (streaming() && !paused_) hitTest();
        return;
    }
    const bool cut = cutToTheSea(pass);
    if (pass != RenderPass::Shadow) {
        drawSky();
        drawIsland(pass, view);
    }
    drawModels(pass, view);
    if (streaming() && (pass == RenderPass::Main || pass == RenderPass::Map)) drawParticlesAndHit(view);
    drawWater(pass, view);
    if (pass == RenderPass::Main) drawOverlays(view);
    if (cut) glDisable(GL_SCISSOR_TEST);
}

bool FrameRenderer::cutToTheSea(std::string_view pass) const
{
    if ((pass != RenderPass::Reflection && pass != RenderPass::Refraction) || camera_.waterDebug()) return false;
    // The sea reads both pictures where it lies in the player's view, shifted
    // by its ripples at most SeaShift of the height; one row more for the
    // pictures' linear filter.
    const float share = SceneLens::seaShare(projection_, rig_.eyeFor(RenderPass::Main, lamp_.worldPosition()));
    const float rows = (share + Scene::Layout::SeaShift) * static_cast<float>(pictureSize_.y) + 1.0f;
    if (rows >= static_cast<float>(pictureSize_.y)) return false;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, pictureSize_.x, static_cast<int>(std::ceil(rows)));
    return true;
}

bool FrameRenderer::streaming() const
{
    return !camera_.freeFlight() && camera_.peeing();
}

void FrameRenderer::collectVisibleModels(std::string_view pass)
{
    visibleModels_.clear();
    const PassEye eye = camera_.passEye();
    passEyeHeight_ = eye.eye.y;
    const bool cull = camera_.cullingOn() && !camera_.freeFlight() && pass != RenderPass::Shadow;
    if (cull) {
        // The frustum follows the camera this pass really uses.
        SceneLens::aimFrustum(frustum_, eye);
    }
    // The water passes' pictures are read only where the sea shows, unless
    // the debug view shows them whole.
    islandHides_ = (pass == RenderPass::Reflection || pass == RenderPass::Refraction) && !camera_.waterDebug();
    if (islandHides_) {
        const glm::vec3 lamp = lamp_.worldPosition();
        playerSight_ = SceneLens::playerSight(rig_.eyeFor(RenderPass::Main, lamp).eye,
                                              projection_ * rig_.viewFor(RenderPass::Main, lamp));
    }
    for (Scene::Model* model : world_.sceneModels()) {
        if (cull && frustum_.test(*model) == Helper::Frustum::Outside) continue;
        if (drawnIn(*model, pass)) visibleModels_.push_back(model);
    }
}

bool FrameRenderer::reaches(const Scene::Model& model, std::string_view pass) const
{
    return SceneLens::reachesPass(pass, passEyeHeight_, model.modelMatrix(), glm::vec3(model.localMin()),
                                  glm::vec3(model.localMax()));
}

bool FrameRenderer::drawnIn(Scene::Model& model, std::string_view pass)
{
    if (!reaches(model, pass)) return false;
    if (!islandHides_ ||
        !SceneLens::hiddenByTheIsland(pass, playerSight_, particles_.pool().ground(), model.posedMatrix(),
                                      glm::vec3(model.localMin()), glm::vec3(model.localMax())))
        return true;
    // Left out, it still takes the place its draw would have given it: the
    // camera follows the pig's, and the hit test reads the people's.
    model.placeWithoutDrawing();
    return false;
}

void FrameRenderer::drawSky()
{
    glDepthMask(GL_FALSE); // everything drawn later covers the sky
    const ShaderProgram& program = skyBox_.getShader();
    program.use();
    program.setMat4("view", skyView_);
    program.setMat4("projection", skyProjection_);
    skyBox_.draw();
    glDepthMask(GL_TRUE);
}

void FrameRenderer::setLitUniforms(const ShaderProgram& program, std::string_view pass, const glm::mat4& view) const
{
    program.setMat4("projection", projection_);
    program.setMat4("view", view);
    program.setMat4("lightSpaceMatrix", lightSpace_);
    program.setVec3("lightColor", lamp_.getColor());
    program.setVec4("clipPlane", clipPlaneFor(pass));
    program.setVec3("lightPos", lamp_.worldPosition());
}

void FrameRenderer::useLitProgram(const ShaderProgram& program, std::string_view pass, const glm::mat4& view) const
{
    program.use();
    setLitUniforms(program, pass, view);
    program.setInt("shadowMap", 1);
}

void FrameRenderer::drawIsland(std::string_view pass, const glm::mat4& view)
{
    Scene::Island& island = world_.island();
    // The sea mirrors little of the sand, and none of its shadows, and the
    // sand seen through it takes its shadows from the surface: the water
    // passes draw the island with builds of their own.
    const ShaderLibrary::Build build = pass == RenderPass::Reflection ? ShaderLibrary::Build::MirrorImage
        : pass == RenderPass::Refraction                              ? ShaderLibrary::Build::SeenThrough
                                                                      : ShaderLibrary::Build::Full;
    const ShaderProgram& program =
        build == ShaderLibrary::Build::Full ? *island.mainProgram() : *shaders_.get("Island", build);
    program.use();
    setLitUniforms(program, pass, view);
    const glm::vec3 position = rig_.getPosition();
    program.setVec3("cameraPos", glm::length(position) > 0.0f ? glm::normalize(position) : position);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.getDepthTexture());
    shadowMap_.bindComparison(1); // until the models are drawn
    if (!program.setSampler("shadowMap", 1) && build == ShaderLibrary::Build::Full) note("Error: shadowMap");
    program.setVec3("aimSpot", aimSpot());
    island.draw(program);
}

glm::vec3 FrameRenderer::aimSpot() const
{
    const glm::vec3 pig(world_.pig().baseMatrix()[3]);
    return {pig.x, pig.z, AimSpotRadius};
}

void FrameRenderer::advanceWalkAndFlap(float seconds)
{
    std::vector<Scene::Model*>& people = world_.people();
    float walked = 0.0f;
    for (int step = pace_.take(seconds); step > 0; --step) {
        const float stride = walk_.step(static_cast<int>(people.size()));
        walked += stride;
        bystanders_.walkStep(stride);
        flap_.advance();
    }
    // Everybody walks alike, so the frame's steps add up to one move each.
    if (walked != 0.0f) {
        for (Scene::Model* person : people) person->translate(glm::vec3(walked, 0.0f, 0.0f));
    }
}

void FrameRenderer::advanceReactions(float seconds)
{
    const glm::vec3 pig(world_.pig().baseMatrix()[3]);
    spots_.clear();
    for (Scene::Model* person : cast_) {
        const glm::vec3 at(person->baseMatrix()[3]);
        spots_.emplace_back(at.x, at.z);
    }
    bystanders_.advance(seconds, glm::vec2(pig.x, pig.z), streaming(), spots_);
}

void FrameRenderer::setPersonUniforms(const Scene::Model& person, GLint lookAt, GLint actAt) const
{
    const int index = static_cast<int>(std::find(cast_.begin(), cast_.end(), &person) - cast_.begin());
    const glm::vec4 look = Bystanders::lookUniform(index), act = bystanders_.act(index);
    glUniform4f(lookAt, look.x, look.y, look.z, look.w);
    glUniform4f(actAt, act.x, act.y, act.z, act.w);
}

void FrameRenderer::poseThePig()
{
    // The pig faces the way W moves it, whatever the yaw; in free flight it
    // keeps the heading it had. The wings flap about its body before turning with it.
    if (!camera_.freeFlight()) heading_ = rig_.headingPose();
    world_.pig().setPose(heading_);
    world_.leftWing().setPose(flap_.leftPose(heading_));
    world_.rightWing().setPose(flap_.rightPose(heading_));
}

void FrameRenderer::drawModels(std::string_view pass, const glm::mat4& view)
{
    // The scenery and the people come from two builds of each program (see
    // ShaderLibrary): every model is drawn with the one it was loaded with.
    if (pass == RenderPass::Shadow) {
        for (const ShaderProgram* depth :
             {shaders_.get("Depth", ShaderLibrary::Build::Scenery), shaders_.get("Depth")}) {
            depth->use();
            depth->setMat4("lightSpaceMatrix", lightSpace_);
            depth->setFloat("wingBeat", beat_.radians()); // the scenery build bends the wings
        }
        for (Scene::Model* model : world_.sceneModels()) model->drawDepth();
        shaders_.get("Depth")->use();
        shaders_.get("Depth")->setFloat("personClock", static_cast<float>(peopleClock_));
        for (Scene::Model* person : world_.people()) {
            setPersonUniforms(*person, depthLookAt_, depthActAt_);
            person->drawDepth();
        }
        return;
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.getDepthTexture());
    shadowMap_.bindComparison(1);
    const ShaderProgram& scenery = *shaders_.get("Shadow", ShaderLibrary::Build::Scenery);
    useLitProgram(scenery, pass, view);
    scenery.setFloat("wingBeat", beat_.radians());
    for (Scene::Model* model : visibleModels_) model->draw();
    useLitProgram(*shaders_.get("Shadow"), pass, view);
    shaders_.get("Shadow")->setFloat("personClock", static_cast<float>(peopleClock_));
    for (Scene::Model* person : world_.people()) {
        if (!drawnIn(*person, pass)) continue;
        setPersonUniforms(*person, litLookAt_, litActAt_);
        person->draw();
    }
    // Unit 1 reads plain colours again (the water's reflection picture).
    Scene::ShadowMap::unbindComparison(1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

void FrameRenderer::drawParticlesAndHit(const glm::mat4& view)
{
    const ShaderProgram& program = *particles_.program();
    program.use();
    program.setMat4("projection", projection_);
    program.setMat4("view", view);
    // The camera's right and up in world space are the rows of the view's turn.
    program.setVec3("cameraRight_worldspace", glm::vec3(skyView_[0][0], skyView_[1][0], skyView_[2][0]));
    program.setVec3("cameraUp_worldspace", glm::vec3(skyView_[0][1], skyView_[1][1], skyView_[2][1]));
    particles_.draw();
    if (!paused_) hitTest();
}

void FrameRenderer::hitTest()
{
    std::vector<Scene::Model*>& people = world_.people();
    if (people.empty()) return;
    Scene::Model& pig = world_.pig();
    const Box pigBox = boxFromCorners(pig.worldMin(), pig.worldMax());
    peopleBoxes_.clear();
    for (Scene::Model* person : people) peopleBoxes_.push_back(boxFromCorners(person->worldMin(), person->worldMax()));

    const auto hit = findHit(pigBox, peopleBoxes_, particles_.recordedPositions(), std::cout);
    if (!hit) return;
    std::cout.flush();
    camera_.getSoundEngine().play2D(DataRoot + "Sounds/pain.mp3", false);
    score_ += 10;
    // The player sees the hit where it happened: a splash on the person and
    // the points rising from the head.
    const Box& person = peopleBoxes_[*hit];
    const glm::vec3 middle = (person.min + person.max) * 0.5f;
    particles_.burst(middle);
    popups_.start(glm::vec3(middle.x, person.max.y + PopupAboveHead, middle.z));
    world_.removePerson(people[*hit]);
}

void FrameRenderer::drawWater(std::string_view pass, const glm::mat4& view)
{
    if (pass == RenderPass::Main && camera_.waterDebug()) mapBuffer_.draw();
    if (pass != RenderPass::Main && pass != RenderPass::Map) return;
    Scene::Water& water = world_.water();
    const ShaderProgram& program = *water.mainProgram();
    program.use();
    program.setMat4("projection", projection_);
    program.setMat4("view", view);
    program.setVec3("cameraPos", rig_.getPosition());
    program.setVec3("lightPos", lamp_.worldPosition());
    // Swings between -0.01 and 0.01 with a period of 2 pi seconds.
    program.setFloat("moveFactor", 0.01f * std::sin(static_cast<float>(frameTime_)));
    // The sea receives the lamp's shadows too, from a unit the water's own
    // pictures leave free. Like them it stays bound after the draw.
    program.setMat4("lightSpaceMatrix", lightSpace_);
    program.setInt("shadowMap", WaterShadowUnit);
    program.setVec3("aimSpot", aimSpot());
    glActiveTexture(GL_TEXTURE0 + WaterShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.getDepthTexture());
    glActiveTexture(GL_TEXTURE0);
    water.draw();
}

void FrameRenderer::drawOverlays(const glm::mat4& view)
{
    if (camera_.shadowDebug()) {
        shadowMap_.drawDebug();
    } else if (camera_.waterDebug()) {
        world_.water().drawReflectionDebug();
        world_.water().drawRefractionDebug();
    }
    const std::string scoreLine = "Points: " + std::to_string(score_);
    scoreText_.drawBacking(scoreLine, 50.0f, 50.0f, 0.7f, ScoreBackingColour, ScoreBackingOpacity);
    scoreText_.drawText(scoreLine, 50.0f, 50.0f, 0.7f, glm::vec3(1.0f, 0.7f, 0.3f));
    if (paused_) {
        glDepthMask(GL_FALSE);
        drawShadowed(PauseText, glm::vec2(pauseLineX_, PauseBaseline), PauseScale, PauseColour, 1.0f);
        glDepthMask(GL_TRUE);
    }

    // Each hit's "+10", centred over where the person stood, rising and
    // fading, over a dark shadow so that it reads on sand and sea alike.
    const glm::mat4 viewProjection = projection_ * view;
    if (popups_.count() == 0) return;
    // The shadow must not keep the text out of its own pixels: no depth writes.
    glDepthMask(GL_FALSE);
    for (int i = 0; i < popups_.count(); ++i) {
        const auto shown = popups_.shown(i, viewProjection);
        if (!shown) continue;
        const glm::vec2 at = shown->textPoint - glm::vec2(popupHalfWidth_, 0.0f);
        drawShadowed(PopupText, at, PopupScale, PopupColour, shown->opacity);
    }
    glDepthMask(GL_TRUE);
}

void FrameRenderer::drawShadowed(const std::string& text, glm::vec2 at, float scale, glm::vec3 colour, float opacity)
{
    scoreText_.drawText(text, at.x + PopupShadow.x, at.y + PopupShadow.y, scale, PopupShadowColour, 0.8f * opacity);
    scoreText_.drawText(text, at.x, at.y, scale, colour, opacity);
}

} // namespace Skyhog::Game
