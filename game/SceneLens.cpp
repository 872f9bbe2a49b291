#include "game/SceneLens.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/RenderPass.h"
#include "render/SceneLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Skyhog::Game::SceneLens {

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
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? localMax.x : localMin.x, (corner & 2) ? localMax.y : localMin.y,
                              (corner & 4) ? localMax.z : localMin.z);
        const float y = (matrix * glm::vec4(local, 1.0f)).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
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

} // namespace Skyhog::Game::SceneLens
