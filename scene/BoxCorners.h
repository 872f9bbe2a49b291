// The corners of a box, for the culling and lens tests that carry a model's
// loaded box into the world. No OpenGL.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace Skyhog::Helper {

// Corner i (0 to 7) of the box from lo to hi: bit 0 picks x, bit 1 y, bit 2 z.
inline glm::vec3 boxCorner(const glm::vec3& lo, const glm::vec3& hi, int i)
{
    return {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
}

// The eight corners of the box from localMin to localMax, carried by matrix.
inline std::array<glm::vec3, 8> boxCorners(const glm::mat4& matrix, const glm::vec3& localMin,
                                           const glm::vec3& localMax)
{
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] = glm::vec3(matrix * glm::vec4(boxCorner(localMin, localMax, i), 1.0f));
    return corners;
}

} // namespace Skyhog::Helper
