#include "game/SceneLens.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "render/RenderPass.h"
#include "render/SceneLayout.h"
#include "scene/BoxCorners.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Skyhog::Game::SceneLens {
namespace {

using Scene::Layout::WaterLevel;

// Where the line of sight through a point of the screen (normalised device
// coordinates) comes down to sea level, in world x and z; none when it does
// not go down.
std::optional<glm::vec2> seaLevelUnder(const glm::mat4& inverseViewProjection, glm::vec2 ndc)
{
    const glm::vec4 nearPoint = inverseViewProjection * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverseViewProjection * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w, to = glm::vec3(farPoint) / farPoint.w;
    const float drop = from.y - to.y;
    if (drop <= 0.0f || from.y < WaterLevel) return std::nullopt;
    const float t = (from.y - WaterLevel) / drop;
    return glm::vec2(from.x + t * (to.x - from.x), from.z + t * (to.z - from.z));
}

} // namespace

glm::mat4 projection(float aspect)
{
    return glm::perspective(FieldOfView, aspect, Near, Far);
}

void setCullingLens(Helper::Frustum& frustum, float aspect)
{
    frustum.setLens(CullingAngleDegrees, aspect, Near, CullingFar);
}

void aimFrustum(Helper::Frustum& frustum, const PassEye& eye)
{
    // lookAt keeps the line of sight and re-derives up from it; the pass's
    // up is only a hint, (0, 1, 0) even when the view looks up or down.
    // The frustum takes its edges as given, so it gets the view's true axes.
    const glm::vec3 right = eye.right();
    const glm::vec3 up = glm::cross(right, glm::normalize(eye.target - eye.eye));
    frustum.update(eye.eye, eye.target, up, right);
}

bool reachesPass(std::string_view pass, float eyeHeight, const glm::mat4& matrix, const glm::vec3& localMin,
                 const glm::vec3& localMax)
{
    const bool reflection = pass == RenderPass::Reflection;
    const bool seaOnTop =
        (pass == RenderPass::Main || pass == RenderPass::Map) && eyeHeight > Scene::Layout::WaterLevel;
    if (!reflection && !seaOnTop && pass != RenderPass::Refraction) return true;
    constexpr float Margin = 0.1f;
    float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
    for (const glm::vec3& corner : Helper::boxCorners(matrix, localMin, localMax)) {
        lowest = std::min(lowest, corner.y);
        highest = std::max(highest, corner.y);
    }
    if (reflection || seaOnTop) return highest > Scene::Layout::WaterLevel - Margin;
    return lowest < Scene::Layout::WaterLevel + Margin;
}

float seaShare(const glm::mat4& projection, const PassEye& eye)
{
    const glm::vec3 sight = glm::normalize(eye.target - eye.eye);
    const glm::vec3 level(sight.x, 0.0f, sight.z);
    constexpr float Tolerance = 1e-4f;
    const bool rolled = std::abs(glm::dot(eye.right(), glm::vec3(0.0f, 1.0f, 0.0f))) > Tolerance;
    if (eye.eye.y <= Scene::Layout::WaterLevel || glm::length(level) < Tolerance || rolled || eye.up.y <= 0.0f)
        return 1.0f;
    // The level direction, a point at infinity, is in front of any eye that
    // is not looking straight up or down.
    const glm::vec4 horizon =
        projection * glm::lookAt(eye.eye, eye.target, eye.up) * glm::vec4(glm::normalize(level), 0.0f);
    if (horizon.w <= 0.0f) return 1.0f;
    return std::clamp(horizon.y / horizon.w * 0.5f + 0.5f, 0.0f, 1.0f);
}

PlayerSight playerSight(const glm::vec3& eye, const glm::mat4& viewProjection)
{
    return {eye, viewProjection, glm::inverse(viewProjection)};
}

bool hiddenByTheIsland(std::string_view pass, const PlayerSight& sight, const Ground& ground, const glm::mat4& matrix,
                       const glm::vec3& localMin, const glm::vec3& localMax)
{
    const bool mirrored = pass == RenderPass::Reflection;
    if ((!mirrored && pass != RenderPass::Refraction) || sight.eye.y <= WaterLevel) return false;
    // The world box, a little larger for a pose that reaches out of it, and
    // only its part on the pass's side of the sea.
    constexpr float PoseMargin = 0.25f;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& world : Helper::boxCorners(matrix, localMin, localMax)) {
        lo = glm::min(lo, world - PoseMargin);
        hi = glm::max(hi, world + PoseMargin);
    }
    if (mirrored) lo.y = std::max(lo.y, WaterLevel);
    else hi.y = std::min(hi.y, WaterLevel);
    if (lo.y > hi.y) return false;

    glm::vec2 screenLo(std::numeric_limits<float>::max()), screenHi(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 point = Helper::boxCorner(lo, hi, corner);
        if (mirrored) point.y = 2.0f * WaterLevel - point.y;
        const glm::vec4 clip = sight.viewProjection * glm::vec4(point, 1.0f);
        if (clip.w <= 0.0f) return false; // reaches behind the eye
        screenLo = glm::min(screenLo, glm::vec2(clip) / clip.w);
        screenHi = glm::max(screenHi, glm::vec2(clip) / clip.w);
    }
    // The sea's ripples read the picture up to SeaShift of its size away (twice that in these units).
    const float shift = 2.0f * Scene::Layout::SeaShift;
    screenLo = glm::max(screenLo - shift, glm::vec2(-1.0f));
    screenHi = glm::min(screenHi + shift, glm::vec2(1.0f));
    if (screenLo.x > screenHi.x || screenLo.y > screenHi.y) return true; // wholly off the picture

    // The lines of sight through the stretch come down to sea level in a
    // four-sided patch, which lies within its corners' bounds. A hair of sand
    // over the sea would still let the sea through where it ripples.
    constexpr float DrySand = 0.05f;
    glm::vec2 patchLo(std::numeric_limits<float>::max()), patchHi(std::numeric_limits<float>::lowest());
    for (const glm::vec2 corner :
         {screenLo, glm::vec2(screenHi.x, screenLo.y), screenHi, glm::vec2(screenLo.x, screenHi.y)}) {
        const std::optional<glm::vec2> under = seaLevelUnder(sight.inverse, corner);
        if (!under) return false;
        patchLo = glm::min(patchLo, *under);
        patchHi = glm::max(patchHi, *under);
    }
    return ground.dryOver(patchLo, patchHi, DrySand);
}

} // namespace Skyhog::Game::SceneLens
