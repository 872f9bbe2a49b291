#version 330 core
// Depth.vert - fills the shadow map from the lamp's orthographic view.
// C++ supplies lightSpaceMatrix and model; reuses the model VAO (position at
// 0, texture coordinates at 2: they pick out a person's parts).

layout(location = 0) in vec3 position;
layout(location = 2) in vec2 texCoords;

uniform mat4 lightSpaceMatrix;
uniform mat4 model;

// SCENERY_ONLY: the build for every model but the people, which skips their
// posing altogether (a software renderer works out both sides of a branch),
// and bends the pig's wings as they beat (common/wing_flex.glsl).
#ifdef SCENERY_ONLY
#include "common/wing_flex.glsl"
#else
#include "common/pose.glsl"
#endif

void main()
{
    vec3 p = position;
#ifdef SCENERY_ONLY
    vec3 unusedNormal = vec3(0.0, 1.0, 0.0);
    flexWing(p, unusedNormal, texCoords.x);
#else
    if (texCoords.x >= PERSON_BAND) {
        float variety = personVariety(model);
        vec3 unusedNormal = vec3(0.0, 1.0, 0.0);
        posePerson(p, unusedNormal, floor(texCoords.y * 0.5), variety, model[3].x, length(model[0].xyz));
    }
#endif
    gl_ClipDistance[0] = 1.0;
    gl_Position = lightSpaceMatrix * model * vec4(p, 1.0);
}
