// The lens the scene passes are drawn with, and the culling frustum that
// covers it. The frustum is aimed with the drawn view's own right and up, so
// a tilted view (the culling view looks upward) is never sheared, and it
// starts at the drawn near plane: nothing on screen is ever culled. No OpenGL.
#pragma once
#include "game/CameraRig.h"
#include "game/Ground.h"
#include "scene/Frustum.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace Skyhog::Game::SceneLens {

// The scene's perspective. 45 is handed to glm as radians, as it always has
// been: a vertical field of view of about 58.3 degrees.
constexpr float FieldOfView = 45.0f;
constexpr float Near = 0.1f;
constexpr float Far = 100.0f;
glm::mat4 projection(float aspect);

// The culling lens: 70 degrees (wider than the drawn 58.3), out to 250 units,
// from the drawn near plane on.
constexpr float CullingAngleDegrees = 70.0f;
constexpr float CullingFar = 250.0f;
void setCullingLens(Helper::Frustum& frustum, float aspect);

// Rebuilds the frustum's planes for the view a pass draws from.
void aimFrustum(Helper::Frustum& frustum, const PassEye& eye);

// Whether a box, local corners carried by matrix, can show in a pass seen
// from an eye at eyeHeight. The water passes draw only what lies above the
// sea ("reflection") or below it ("refraction"); the passes that draw the
// sea ("main" and "map") cover all that lies under it with the sea when the
// eye is above it. The "shadow" pass keeps everything. The box is taken 0.1
// units larger, for a pose that reaches a little out of it.
bool reachesPass(std::string_view pass, float eyeHeight, const glm::mat4& matrix, const glm::vec3& localMin,
                 const glm::vec3& localMax);

// The sea is read from the water passes' pictures only where it shows on
// screen, and it shows only below its horizon: the line where the level view
// meets the picture, for an eye above the sea and a view that is not rolled.
// The share of the picture's height, from the bottom, that the sea can cover
// seen from eye through projection; 1 when any row can show it.
float seaShare(const glm::mat4& projection, const PassEye& eye);

// The player's eye and the main pass's view and projection from it, with
// the inverse worked out once for every box a pass asks about.
struct PlayerSight {
    glm::vec3 eye{0.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverse{1.0f};
};
PlayerSight playerSight(const glm::vec3& eye, const glm::mat4& viewProjection);

// Whether the island hides every spot of the sea that could show a box in a
// water pass's picture, so that the pass can leave the box out. The picture
// holds what lies on the pass's side of the sea as the player's eye sees it
// there (mirrored in the sea for "reflection"), and the sea reads it at most
// SeaShift of the picture away from where it shows. Where every line of
// sight through that stretch of the screen comes down to sea level under
// the ground's dry sand, the sand lies in front of the sea. matrix carries
// the box's local corners. False for the other passes, and for an eye at or
// under the sea.
bool hiddenByTheIsland(std::string_view pass, const PlayerSight& sight, const Ground& ground, const glm::mat4& matrix,
                       const glm::vec3& localMin, const glm::vec3& localMax);

} // namespace Skyhog::Game::SceneLens
