#version 330 core
// SkyBox.frag - cube-map sky (unit 0). The pictures carry their own haze,
// which fades down to HAZE_COLOR on the horizon, and the far islands that
// stand on it. Below the horizon lies the far sea past the sea's far edge,
// painted as the sea fades into it in that direction (farSea), so the sea
// meets it without a seam and reaches the horizon, where it ends in haze.
// The sky takes over from it across a few pixels about the horizon, so the
// sea line is soft and the islands' feet (a texel under the horizon in the
// pictures, on the haze's colour) melt into it. Further down, seen only in
// the water's mirror, it turns to the clear colour that shows where the cube
// is not drawn (SkyBox.vert).

in vec3 TexCoords;

uniform samplerCube skybox;

out vec4 FragColor;

#include "common/sea.glsl"

const vec3 CLEAR_COLOR = vec3(0.52, 0.8, 1.0);

void main()
{
    vec3 sky = texture(skybox, TexCoords).rgb;
    float height = normalize(TexCoords).y;
    vec3 below = mix(farSea(TexCoords), CLEAR_COLOR, 1.0 - smoothstep(-0.14, -0.11, height));
    FragColor = vec4(mix(below, sky, smoothstep(-0.003, 0.008, height)), 1.0);
}
