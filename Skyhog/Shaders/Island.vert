#version 330 core
// Island.vert - the sandy island. Same inputs as the ordinary models:
// model / view / projection, lightSpaceMatrix, clipPlane, and the mesh's
// position / normal / texCoords at locations 0..2.

#include "common/scene_vertex.glsl"

flat out float Mirrored;     // 1 in the reflection pass: the sand's mirror image

#ifdef LAND_COVER
// LAND_COVER: the build the reflection pass draws right after the sky, with
// colour writes off and all depth at the nearest: the dry land, not mirrored,
// as the player's eye sees it. No water is seen through dry land, so the sea
// reads the reflection picture behind it only where its ripples shift the
// read past the shore. There the sky, drawn under the cover, stands in for
// the sand's mirror image, which fades from shallow turquoise at the
// waterline into the sky's own colour 1.2 units up (Island.frag): DRY_MARGIN
// leaves the lower, more turquoise half of that band out of the cover.
const float DRY_MARGIN = 0.6;

void coverDryLand()
{
    vec4 worldPos = model * vec4(position, 1.0);
    vec3 unmirrored = vec3(worldPos.x, 2.0 * SEA_LEVEL - worldPos.y, worldPos.z);
    gl_ClipDistance[0] = worldPos.y - (SEA_LEVEL + DRY_MARGIN);
    gl_Position = projection * vec4(mirrorViewPos(view, mirrorEye(view), unmirrored), 1.0);
}
#endif

void main()
{
    Mirrored = placeSceneVertex(position, normal) ? 1.0 : 0.0;
#ifdef LAND_COVER
    coverDryLand();
#endif
}
