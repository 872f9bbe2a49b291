// common/scene_fragment.glsl - what the fragment shaders of the lit scene
// share (Shadow.frag for the models, Island.frag for the sand): the inputs
// that common/scene_vertex.glsl writes, the lamp's uniforms, the material,
// and the soft shadow from the lamp's depth picture (shadowMap: the depth
// texture from an orthographic light, read through a comparing sampler).

struct Material {
    float shininess;
};

in vec3 FragPos;
in vec3 Normal;
in vec2 TexCoords;
in vec4 FragPosLightSpace;
flat in vec3 EyePos;
flat in vec3 ShadowDir;

uniform sampler2D texture_diffuse1;
uniform sampler2DShadow shadowMap;   // 1 where the point is lit, blended over four texels
uniform vec3 lightPos;
uniform vec3 lightColor;
uniform Material material;

out vec4 FragColor;

// 0 = fully lit, 1 = fully in shadow.
float shadowAmount(vec3 n)
{
    vec3 proj = FragPosLightSpace.xyz / FragPosLightSpace.w * 0.5 + 0.5;

    // Slope-scaled bias: the steeper the surface is to the light, the more
    // its depth changes across one texel (plus the PCF footprint).
    float cosTheta = clamp(dot(n, ShadowDir), 0.05, 1.0);
    float tanTheta = sqrt(1.0 - cosTheta * cosTheta) / cosTheta;
    float bias = clamp(0.0005 + 0.0012 * tanTheta, 0.0005, 0.008);
    float receiver = proj.z - bias;

    // A two-texel box slid smoothly over the map: the texel under the point
    // counts fully, its neighbours by how far the box reaches into them, so
    // the shadow's edge is a soft ramp instead of stair steps. Four compared
    // reads half a texel either way give just that: each blends the four
    // texels around it, and together they weigh nine.
    vec2 halfTexel = 0.5 / vec2(textureSize(shadowMap, 0));
    float lit = texture(shadowMap, vec3(proj.xy + vec2(-halfTexel.x, -halfTexel.y), receiver)) +
                texture(shadowMap, vec3(proj.xy + vec2(halfTexel.x, -halfTexel.y), receiver)) +
                texture(shadowMap, vec3(proj.xy + vec2(-halfTexel.x, halfTexel.y), receiver)) +
                texture(shadowMap, vec3(proj.xy + vec2(halfTexel.x, halfTexel.y), receiver));
    float shadow = 1.0 - 0.25 * lit;

    // Anything outside the light's box (or beyond its far plane) is lit.
    vec2 inside = step(vec2(0.0), proj.xy) * step(proj.xy, vec2(1.0));
    return shadow * inside.x * inside.y * step(proj.z, 1.0);
}
