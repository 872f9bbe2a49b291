// common/scene_fragment.glsl - what the fragment shaders of the lit scene
// share (Shadow.frag for the models, Island.frag for the sand): the inputs
// that common/scene_vertex.glsl writes, the lamp's uniforms, the material,
// and the soft shadow from the lamp's depth picture (shadowMap: a plain depth
// texture from an orthographic light, compared by hand).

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
uniform sampler2D shadowMap;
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
    // the shadow's edge is a soft ramp instead of stair steps (nine taps,
    // as many as a plain 3x3 average). Each tap reads its texel as it is:
    // at a texel centre the map's linear filter would only cost more.
    ivec2 size = textureSize(shadowMap, 0);
    vec2 p = proj.xy * vec2(size);
    vec2 k = floor(p);
    vec2 f = p - k;
    vec3 wx = vec3(1.0 - f.x, 1.0, f.x);
    vec3 wy = vec3(1.0 - f.y, 1.0, f.y);
    ivec2 centre = ivec2(k);
    ivec2 last = size - 1;
    float shadow = 0.0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            shadow += wx[x] * wy[y] * step(texelFetch(shadowMap, clamp(centre + ivec2(x - 1, y - 1), ivec2(0), last), 0).r, receiver);
    shadow *= 0.25;

    // Anything outside the light's box (or beyond its far plane) is lit.
    vec2 inside = step(vec2(0.0), proj.xy) * step(proj.xy, vec2(1.0));
    return shadow * inside.x * inside.y * step(proj.z, 1.0);
}
