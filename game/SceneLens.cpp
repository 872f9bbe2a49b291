#include "game/SceneLens.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "render/RenderPass.h"
#include "render/SceneLayout.h"

#include <algorithm>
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

bool reachesPass(std::string_view pass, const glm::mat4& matrix, const glm::vec3& localMin, const glm::vec3& localMax)
{
    const bool reflection = pass == RenderPass::Reflection;
    if (!reflection && pass != RenderPass::Refraction) return true;
    constexpr float Margin = 0.1f;
    float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? localMax.x : localMin.x, (corner & 2) ? localMax.y : localMin.y,
                              (corner & 4) ? localMax.z : localMin.z);
        const float y = (matrix * glm::vec4(local, 1.0f)).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    return reflection ? highest > Scene::Layout::WaterLevel - Margin : lowest < Scene::Layout::WaterLevel + Margin;
}

} // namespace Skyhog::Game::SceneLens
