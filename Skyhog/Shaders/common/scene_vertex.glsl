// common/scene_vertex.glsl - what the vertex shaders of the lit scene share
// (Shadow.vert for the models, Island.vert for the sand): the mesh's inputs
// at locations 0..2, the pass's uniforms from C++ (model with its placement,
// view, projection, lightSpaceMatrix, clipPlane), the lamp's lookup point for
// shadows, the reflection pass's mirror image and the map pass's cut under
// the sea. placeSceneVertex() does all of it for one vertex.

#include "common/mesh_inputs.glsl"
uniform mat4 lightSpaceMatrix;
uniform vec4 clipPlane;

out vec3 FragPos;            // world space
out vec3 Normal;             // world space, re-normalised per fragment
out vec2 TexCoords;
out vec4 FragPosLightSpace;
flat out vec3 EyePos;        // the eye the fragment is lit for, recovered from the view matrix
flat out vec3 ShadowDir;     // unit vector pointing at the shadow light

// Roughly one shadow-map texel in world units (100 units over 768 texels).
// The shadow lookup point is pushed this far off the surface on slopes.
const float NORMAL_OFFSET = 0.12;

// The map pass looks straight down from high above the sea and keeps
// everything (its plane lies this far out). The opaque sea is drawn over
// whatever lies under its surface there, so that part is cut off here instead
// of being shaded and then covered; the margin keeps the waterline itself.
// Only the map: the main pass blends the stream's drops, drawn before the sea,
// over what lies under it, so that must stay. (The player's camera can tilt to
// 89 degrees at most, so only the map view reads as straight down.) The map
// pass runs with GL_CLIP_DISTANCE0 disabled: Mesa's llvmpipe clips whenever a
// shader writes the distance, and saves the work; a driver that clips only
// where the distance is enabled clips nothing there and draws the same picture.
const float OPEN_PASS_DISTANCE = 1000.0;
const float STRAIGHT_DOWN = 0.99995;
const float HIDDEN_DEPTH = 0.05;

// The reflection pass is shot from a camera REFLECTION_DROP units under the
// rig, looking the same way, upside down: not the player's eye mirrored in
// the sea, so its picture could only be laid over the sea by guessing how far
// away each mirrored thing stands, and things nearer the water than the guess
// (a boat's hull) slid sideways off their mirror images. So in that pass the
// model draws itself as the player's eye sees it mirrored in the water plane,
// and the sea reads the picture right where it lies on the screen. The eye
// follows from the pass's view: the rig is REFLECTION_DROP above that
// camera, the eye CHASE_DISTANCE behind the rig along the view, and the
// eye's turn is the upside-down one with right and up negated.

// The player's eye, from the reflection pass's view.
vec3 mirrorEye(mat4 reflectionView)
{
    mat3 turn = mat3(reflectionView);
    vec3 front = -vec3(turn[0][2], turn[1][2], turn[2][2]);
    vec3 reflectionCamera = -transpose(turn) * reflectionView[3].xyz;
    return reflectionCamera + vec3(0.0, REFLECTION_DROP, 0.0) - CHASE_DISTANCE * front;
}

// Where the player's eye (from mirrorEye) sees the mirror image of a world
// point, in view space.
vec3 mirrorViewPos(mat4 reflectionView, vec3 eye, vec3 worldPos)
{
    const vec3 upright = vec3(-1.0, -1.0, 1.0);
    mat3 turn = mat3(reflectionView);
    mat3 eyeTurn = mat3(turn[0] * upright, turn[1] * upright, turn[2] * upright);
    vec3 mirrored = vec3(worldPos.x, 2.0 * SEA_LEVEL - worldPos.y, worldPos.z);
    return eyeTurn * (mirrored - eye);
}

// Places the vertex at p (model space, normal modelNormal) and fills the
// outputs above; true in the reflection pass, which draws the mirror image.
bool placeSceneVertex(vec3 p, vec3 modelNormal)
{
    vec4 worldPos = model * vec4(p, 1.0);
    vec3 n = normalize(mat3(model) * modelNormal);   // models are only scaled uniformly

    // Light-space depth grows along the third row of the light matrix,
    // so the way back to the light is the negated, normalised row.
    vec3 depthRow = vec3(lightSpaceMatrix[0][2], lightSpaceMatrix[1][2], lightSpaceMatrix[2][2]);
    vec3 toLight = -normalize(depthRow);
    float facing = clamp(dot(n, toLight), 0.0, 1.0);

    FragPos = worldPos.xyz;
    Normal = n;
    TexCoords = texCoords;
    FragPosLightSpace = lightSpaceMatrix * vec4(worldPos.xyz + n * (NORMAL_OFFSET * (1.0 - facing)), 1.0);
    // Only the reflection pass keeps what is above the water (clipPlane.y > 0).
    bool reflection = clipPlane.y > 0.5;
    EyePos = -transpose(mat3(view)) * view[3].xyz;
    vec3 playerEye = mirrorEye(view);   // meaningful in the reflection pass only
    if (reflection)
        EyePos = vec3(playerEye.x, 2.0 * SEA_LEVEL - playerEye.y, playerEye.z);   // the eye's mirror image
    ShadowDir = toLight;

    // -view[1][2] is the y of the view direction.
    bool underOpaqueSea = clipPlane.w > OPEN_PASS_DISTANCE && view[1][2] > STRAIGHT_DOWN && EyePos.y > SEA_LEVEL;
    gl_ClipDistance[0] = underOpaqueSea ? worldPos.y - (SEA_LEVEL - HIDDEN_DEPTH) : dot(worldPos, clipPlane);
    gl_Position = reflection ? projection * vec4(mirrorViewPos(view, playerEye, worldPos.xyz), 1.0)
                             : projection * view * worldPos;
    return reflection;
}
