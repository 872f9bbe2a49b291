#version 330 core
// Island.vert - the sandy island. Same inputs as the ordinary models:
// model / view / projection, lightSpaceMatrix, clipPlane, and the mesh's
// position / normal / texCoords at locations 0..2.

#include "common/scene_vertex.glsl"

flat out float Mirrored;     // 1 in the reflection pass: the sand's mirror image

void main()
{
    Mirrored = placeSceneVertex(position, normal) ? 1.0 : 0.0;
}
