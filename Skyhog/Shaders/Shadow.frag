#version 330 core
// Shadow.frag - lit, shadowed and fogged ordinary models.
// Lamp: lightPos / lightColor (Lambert + a modest Blinn-Phong shine using
// material.shininess). shadowMap (unit 1) is a plain depth texture from an
// orthographic light, compared by hand with a smoothly sliding 3x3 PCF; texture_diffuse1 is unit 0.

#include "common/scene_fragment.glsl"
#include "common/wing_mark.glsl"

flat in vec2 ShirtTurn;
flat in vec2 ShortsTurn;
flat in float ShortsShade;
flat in float ShirtShade;
flat in vec3 SkinTone;
flat in vec3 HairColour;
flat in vec3 HatColour;
in float Bare;
flat in float SuitBottom;

const float FOG_START = 60.0;
const float FOG_END = 100.0;

// Sky-blue from above, warm sand bounce from below.
const vec3 AMBIENT_SKY = vec3(0.33, 0.37, 0.43);
const vec3 AMBIENT_GROUND = vec3(0.27, 0.25, 0.22);
const float DIFFUSE_STRENGTH = 0.7;
const float SHINE_STRENGTH = 0.25;
const float FILL = 0.16;

// The person's mesh reads its shirt, shorts, skin, hair, hat and shoes a
// whole number of texture repeats to the right (64, 128, 192, 256, 320 and
// 384): each of the thirteen gets its own shirt and shorts colour (the
// pattern's hue turned about the grey axis, and its brightness), skin tone,
// hair and hat colour, which Shadow.vert works out per model; the shoes keep
// the picture's colour. Every other model's coordinates stay far below the
// first band.
const float OUTFIT_BAND = 64.0;
// Where the clothes leave it bare, the skin's own colour shows instead (the
// picture's skin, before the person's tone).
const vec3 SKIN = vec3(0.925, 0.737, 0.596);
// The shirt's cloth on the whole, for a swimsuit's shorts part.
const vec3 SHIRT_CLOTH = vec3(0.91, 0.3, 0.18);

// turn = (cos, sin) of the angle.
vec3 turnHue(vec3 c, vec2 turn)
{
    const vec3 k = vec3(0.57735);
    return c * turn.x + cross(k, c) * turn.y + k * dot(k, c) * (1.0 - turn.x);
}

vec3 dressed(vec3 albedo)
{
#ifdef SCENERY_ONLY
    return albedo;   // the build for every model but the people
#else
    float band = floor(TexCoords.x / OUTFIT_BAND);
    if (band < 1.0)
        return albedo;
    if (band < 3.0 && Bare > 0.5)
        return SKIN * SkinTone;
    if (band < 2.0 || (band < 3.0 && SuitBottom > 0.5))
        return clamp(turnHue(band < 2.0 ? albedo : SHIRT_CLOTH, ShirtTurn) * ShirtShade, 0.0, 1.0);
    if (band < 3.0)
        return clamp(turnHue(albedo, ShortsTurn) * ShortsShade, 0.0, 1.0);
    if (band < 4.0)
        return albedo * SkinTone;
    if (band < 5.0)
        return albedo * HairColour;
    if (band < 6.0)
        return clamp(albedo * HatColour, 0.0, 1.0);
    return albedo;
#endif
}


const float HIGHLIGHT_KNEE = 0.75;   // where bright colours start to roll off (see main)

void main()
{
    vec3 albedo = dressed(texture(texture_diffuse1, TexCoords).rgb);
    vec3 n = normalize(Normal);
    vec3 L = normalize(lightPos - FragPos);
    vec3 V = normalize(EyePos - FragPos);
    // A wing's feathers are single sheets: where one turns its underside to
    // the eye (a twisted tip, a gap between two), it is lit as the side seen
    // instead of as a dark speck. The triangle's own face, not the smoothed
    // normal, says which side is seen, so the rims of the wing's round arm
    // keep their shading. (Derivatives are taken outside the branch.)
    vec3 face = cross(dFdx(FragPos), dFdy(FragPos));
    if (TexCoords.x < WING_MARK && dot(face, V) * dot(face, n) < 0.0)
        n = -n;
    vec3 H = normalize(L + V);

    float diff = max(dot(n, L), 0.0);
    float shine = pow(max(dot(n, H), 0.0), material.shininess) * smoothstep(0.0, 0.1, diff);
    float lit = 1.0 - shadowAmount(n);

    // A little light from where the player looks, so that sides the high
    // lamp leaves in the dark (the pig's rump, a person's back) keep their
    // colour instead of turning muddy.
    vec3 ambient = mix(AMBIENT_GROUND, AMBIENT_SKY, n.y * 0.5 + 0.5) + FILL * max(dot(n, V), 0.0);
    vec3 color = albedo * (ambient + lit * diff * DIFFUSE_STRENGTH * lightColor)
               + lit * shine * SHINE_STRENGTH * lightColor;

    // Where the sun lights a pale surface head on (the pig's back seen from
    // above), the sum passes 1. Above HIGHLIGHT_KNEE the brightest channel
    // rolls off smoothly towards 1 and the others keep their share of it, so
    // the back stays pink and keeps its shading instead of clipping to white.
    float peak = max(color.r, max(color.g, color.b));
    float rolled = peak > HIGHLIGHT_KNEE
        ? HIGHLIGHT_KNEE + (1.0 - HIGHLIGHT_KNEE) * (1.0 - exp((HIGHLIGHT_KNEE - peak) / (1.0 - HIGHLIGHT_KNEE)))
        : peak;
    color *= rolled / max(peak, 0.0001);

    // Melt into the sky before the far clip plane cuts the scene off.
    // Fog by horizontal distance: the far edge of the sea fades into the sky,
    // while the top-down map view (high above, looking straight down) stays clear.
    float fog = smoothstep(FOG_START, FOG_END, length((EyePos - FragPos).xz));
    FragColor = vec4(mix(color, HAZE_COLOR, fog), 1.0);
}
