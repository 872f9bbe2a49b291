/*
 * Connects the key controls, the camera rig, the sound engine and the scene. processKeys() turns
 * the held keys into a displacement that either moves the pig, its particle stream and the world's
 * wings together, or, in free flight, is handed to the rig as pending movement. The view queries
 * pass the current pass name and the lamp's world position on to the rig.
 */
#include "game/FlightCamera.h"

#include "render/DataPaths.h"
#include "render/Fatal.h"
#include "render/RenderPass.h"

namespace Skyhog::Game {

FlightCamera::FlightCamera(const WindowSize& windowSize, Scene::Model& pig, Scene::World& world,
                           ParticleStream& particles, double now)
    : windowSize_(windowSize), pig_(pig), world_(world), particles_(particles), controls_(now), rig_(pig),
      pass_(RenderPass::Main)
{
    soundEngine_ = Audio::SoundEngine::create();
    if (!soundEngine_) fatal("ERROR Sound not available");
    waveSound_ = soundEngine_->play2D(DataRoot + "Sounds/waves.mp3", true);
}

void FlightCamera::startClock(float now)
{
    // A zero step means any processKeys() run before the first tick moves nothing.
    deltaTime_ = 0.0f;
    lastFrame_ = now;
}

void FlightCamera::tick(float now)
{
    // The controls read this step in processKeys(), so tick must run first in each frame.
    deltaTime_ = now - lastFrame_;
    lastFrame_ = now;
}

void FlightCamera::processKeys(const KeyState& keys, double now)
{
    const KeyControls::Step step = controls_.process(keys, deltaTime_, rig_.getFront(), rig_.getUp(), now);
    rig_.setFreeFlight(controls_.freeFlight());
    rig_.setCullingView(controls_.cullingOn());
    // The polygon mode is changed only when the toggle flips, not on every frame.
    if (step.wireframeChanged) glPolygonMode(GL_FRONT_AND_BACK, controls_.wireframe() ? GL_LINE : GL_FILL);
    if (step.filtersChanged) world_.setTextureFilter(controls_.filters().minFilter, controls_.filters().magFilter);

    if (!controls_.freeFlight()) {
        // The stream and the wings move by the same amount as the pig, so they stay attached to
        // it.
        pig_.translate(step.displacement);
        particles_.translate(step.displacement);
        for (Scene::Model* wing : world_.wings()) wing->translate(step.displacement);
    } else {
        // The rig applies this movement, and clears it, in its next update().
        rig_.setPending(step.displacement);
    }
}

bool FlightCamera::onCursor(double x, double y, bool first)
{
    rig_.mouseLook(static_cast<float>(x), static_cast<float>(y), first);
    // Always false, so the caller stops treating later events as the first one.
    return false;
}

void FlightCamera::onScroll(double) {}

glm::mat4 FlightCamera::viewFor() const
{
    return rig_.viewFor(pass_, world_.lamp().worldPosition());
}

glm::mat4 FlightCamera::lightView() const
{
    return rig_.viewFor(RenderPass::Shadow, world_.lamp().worldPosition());
}

PassEye FlightCamera::passEye() const
{
    return rig_.eyeFor(pass_, world_.lamp().worldPosition());
}

} // namespace Skyhog::Game
