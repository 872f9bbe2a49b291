#version 330 core
// Island.vert - the sandy island. Same inputs as the ordinary models:
// model / view / projection, lightSpaceMatrix, clipPlane, and the mesh's
// position / normal / texCoords at locations 0..2.

#include "common/scene_vertex.glsl"

flat out float Mirrored;     // 1 in the reflection pass: the sand's mirror image

// The sand's broad fields, tens of units across (see Island.frag): the
// drifts that bend the ripple fields (x, y), which of the two fields lies
// where (z), and the swells of the wash along the coast (w). The mesh's
// points lie about a unit apart, so the fields are worked out here, once a
// point, and the pixels between read them interpolated.
out vec4 SandFields;

void main()
{
    Mirrored = placeSceneVertex(position, normal) ? 1.0 : 0.0;
    vec2 w = FragPos.xz;
    vec2 drift = vec2(sin(w.x * 0.11 + 1.7 * sin(w.y * 0.07)), sin(w.y * 0.13 - 1.3 * sin(w.x * 0.09 + 0.5)));
    float lee = sin(w.x * 0.23 + 1.4 * drift.y + 0.6) * sin(w.y * 0.19 - 1.2 * drift.x);
    float sway = sin(w.x * 0.53 + 2.0 * sin(w.y * 0.31)) * sin(w.y * 0.47 - w.x * 0.21);
    SandFields = vec4(drift, lee, sway);
}
