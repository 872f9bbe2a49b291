#version 330 core
// Water.frag - reflective, refractive sea.
// Units: texture_diffuse1 0 (the water picture: the depth over the island's
// slopes in red, wind in green, the swell's rows in blue; see paintWater),
// reflectionTexture 1, refractionTexture 2 (both window-sized pictures
// rendered this frame), dudvMap 3 (tileable ripples, foam flecks in blue),
// shadowMap 4 (the lamp's depth picture, so the
// pig's shadow on the sea shows where the stream lands; aimSpot marks its
// middle). lightPos is the lamp, moveFactor
// = 0.01 * sin(t). Fog, Fresnel and glints are centred on the real eye, which
// the vertex shader recovers from the view matrix (cameraPos is the rig's
// position, the point the eye looks at, not the eye).

in vec4 ClipSpace;
in vec3 WorldPos;
in vec3 SurfaceNormal;
in vec2 TexCoords;
flat in vec3 EyePos;
in vec4 LightSpacePos;

uniform sampler2D texture_diffuse1;
uniform sampler2D reflectionTexture;
uniform sampler2D refractionTexture;
uniform sampler2D dudvMap;
uniform sampler2D shadowMap;
uniform vec3 lightPos;
uniform float moveFactor;

out vec4 FragColor;

#include "common/sea.glsl"
#include "common/aim.glsl"

// The ripples: one distortion picture read at two sizes, turned against
// each other and at sizes whose ratio is not a whole number, so neither
// repeat lines up with the other and no tiling shows.
const float BROAD_SIZE = 13.0;      // world units per repeat of the broad ripples
const float CHOP_SIZE = 3.1;        // ... and of the fine ones, crisp near the eye
const mat2 CHOP_TURN = mat2(0.8, -0.6, 0.6, 0.8);
const float WIND_SIZE = 90.0;       // the water picture read this large: wind and swell
// The long swell: its crests lighter, its troughs darker; cloud reflections
// ride its rows; its crests break into foam. None of it over the shallows.
const float SWELL_SHADE = 0.9;
const vec3 SWELL_TROUGH = vec3(0.03, 0.2, 0.33);
const vec3 SWELL_CREST = vec3(0.42, 0.66, 0.8);
const float SWELL_REFLECT = 0.012;  // screen-space shift of the mirrored sky per unit of swell
const float SWELL_FLOW = 0.25;      // how far the swell sways with the ripples
// Cloud reflections: see mirrored().
const float CLOUD_FLOOR = 0.62;
const vec3 CLEAR_SKY = vec3(0.5, 0.7, 0.9);
const float CLOUD_DIM = 0.85;
const float CLOUD_RIDE = 1.2;
// Whitecaps: see foamCover().
const vec3 FOAM = vec3(0.9, 0.95, 0.97);
const float FOAM_OPACITY = 0.7;
const float FOAM_CREST = 0.18;      // the swell breaks this far above its mean in a steady wind ...
const float FOAM_WIND = 0.2;        // ... this much lower per unit of extra wind
const float FOAM_SHEET = 0.2;       // the thin white sheet along a breaking crest, under the flecks
// The water picture's depth chart: a square this large round the island's
// centre, in world units (paintWater's ShallowsChartSize and IslandCentre).
const float SHALLOWS_SIZE = 80.0;
const vec2 SHALLOWS_CENTRE = vec2(0.0, 20.0);
// Turquoise over sand a hand deep, teal further down, the deep blue beyond.
const vec3 SHALLOW_WATER = vec3(0.16, 0.62, 0.62);
const float SHALLOW_FLOOR_SHIFT = 0.35;  // the floor moves with the ripples only as deep as it lies
const float FLOW_SCALE = 6.0;       // moveFactor only swings +-0.01; make the sway visible
const float WAVE_STRENGTH = 0.018;  // screen-space distortion per unit of ripple
const float NORMAL_BUMP = 0.16;     // ripple tilt used for Fresnel
const float GLINT_BUMP = 0.35;      // stronger tilt for the lamp's glints
const float GLINT_POWER = 260.0;
const float GLINT_STRENGTH = 0.7;
const float GLINT_SPREAD = 2.5;     // how far the tilt's change across a pixel widens a glint
const float SHADOW_STRENGTH = 0.6;
// The lamp's box is 100 units deep, so 0.03 of its depth is 3 units.
const float SOFT_DEPTH = 0.03;

// 0 = lit, 1 = in shadow, from one read of the lamp's depth picture, whose
// linear filter blends the four depths around the point. The sea is flat and
// lies under everything that shades it, so how far that blend sits above the
// sea says how much of the point is covered: the pig's shadow (9 units up)
// comes out a whole, soft-edged shape instead of a blocky smudge, for the
// cost of one read. Things lower than SOFT_HEIGHT over the water shade it
// only in part, which suits a boat's hull.
float shadowAmount()
{
    vec3 proj = LightSpacePos.xyz / LightSpacePos.w * 0.5 + 0.5;
    // Outside the lamp's box nothing is in shadow.
    if (any(lessThan(proj.xy, vec2(0.0))) || any(greaterThan(proj, vec3(1.0))))
        return 0.0;
    float receiver = proj.z - 0.002;   // the sea is flat and faces the lamp: a small bias will do
    return clamp((receiver - texture(shadowMap, proj.xy).r) / SOFT_DEPTH, 0.0, 1.0);
}

// Depth of the water under WorldPos, in world units: from the water
// picture's chart round the island; the open sea counts as SHALLOWS_DEPTH.
// The chart is read unrepeated (its edge texels are deep).
float waterDepth()
{
    vec2 chart = vec2(WorldPos.x - SHALLOWS_CENTRE.x, SHALLOWS_CENTRE.y - WorldPos.z) / SHALLOWS_SIZE + 0.5;
    return SHALLOWS_DEPTH * texture(texture_diffuse1, clamp(chart, 0.002, 0.998)).r;
}

// What is seen through the water: the floor, fading with depth into the
// water's own colour, turquoise over the shallows giving way to deep blue
// across the whole slope, so the shallows melt into the open sea.
vec3 seenThrough(vec2 coords, float depth)
{
    float shallow = 1.0 - min(depth / SHALLOWS_DEPTH, 1.0);
    vec3 body = mix(DEEP_WATER, SHALLOW_WATER, shallow * shallow);
    return mix(texture(refractionTexture, coords).rgb, body, seaMurk(depth));
}

// The mirrored sky and scene, its clouds softened: on a rough sea a cloud's
// mirror image breaks up into a sheen along the waves rather than lying on
// the water as a flat white patch. Whatever of the picture is greyer than the
// sky near the horizon (its least channel above CLOUD_FLOOR) counts as cloud
// and gives way to clear blue: the swell's crests keep most of it, its
// troughs next to none.
vec3 mirrored(vec2 coords, float rise)
{
    vec3 sky = texture(reflectionTexture, coords).rgb;
    float cloud = smoothstep(CLOUD_FLOOR, CLOUD_FLOOR + 0.25, min(min(sky.r, sky.g), sky.b));
    return mix(sky, CLEAR_SKY, cloud * clamp(CLOUD_DIM - CLOUD_RIDE * rise, 0.0, 1.0));
}

// Whitecaps: foam gathers along the swell's crests where the wind is up, as
// a thin sheet laced with the distortion map's flecks; calm water and the
// troughs stay clear. The crest's band and the flecks' edges are both soft,
// so the foam grows and fades as the swell sways instead of flickering, and
// far off, where the flecks blur away, the sheet still marks the rows.
float foamCover(float fleck, float rise, float wind)
{
    float crest = smoothstep(FOAM_CREST, FOAM_CREST + 0.2, rise + FOAM_WIND * (wind - 1.0));
    float lace = smoothstep(0.2, 0.8, fleck + 0.4 * crest);
    return FOAM_OPACITY * crest * mix(FOAM_SHEET, 1.0, lace);
}

// The lamp's glints on the ripples. Where the ripples' tilt changes a lot
// from one pixel to the next (fine chop close by, everything far off), a
// pixel covers many small facets: its highlight is widened and dimmed to
// their average, so the chop glistens as a sheen instead of single-pixel
// sparkles that flicker as it drifts.
float lampGlint(vec2 ripple, vec3 V)
{
    vec2 tilt = ripple * GLINT_BUMP;
    vec2 spread = fwidth(tilt);
    float sharp = GLINT_POWER / (1.0 + GLINT_POWER * GLINT_SPREAD * dot(spread, spread));
    vec3 glintNormal = normalize(SurfaceNormal + vec3(tilt.x, 0.0, tilt.y));
    vec3 H = normalize(normalize(lightPos - WorldPos) + V);
    return pow(max(dot(glintNormal, H), 0.0), sharp) * GLINT_STRENGTH * (sharp / GLINT_POWER);
}

void main()
{
    vec2 ndc = ClipSpace.xy / ClipSpace.w * 0.5 + 0.5;

    vec3 toEye = EyePos - WorldPos;
    float eyeDist = length(toEye);
    vec3 V = toEye / eyeDist;

    // Broad ripples and fine chop, drifting against each other. The chop
    // fades out with distance before it can shimmer.
    vec2 p = TexCoords;
    float flow = moveFactor * FLOW_SCALE;
    vec3 broadMap = texture(dudvMap, p / BROAD_SIZE + vec2(flow, 0.4 * flow)).rgb;
    vec2 broad = broadMap.rg * 2.0 - 1.0;
    vec2 chop = texture(dudvMap, CHOP_TURN * p / CHOP_SIZE + vec2(-0.7 * flow, 1.3 * flow)).rg * 2.0 - 1.0;
    // The water picture, read very large, says where the wind roughens the
    // sea and where it lies calm, so the far sea is not evenly patterned, and
    // (in the same read) where the long swell rises and falls.
    vec2 sea = texture(texture_diffuse1, p / WIND_SIZE + broad * 0.01 + SWELL_FLOW * vec2(0.3 * flow, flow)).gb;
    float wind = clamp(0.4 + 6.0 * (sea.x - 0.33), 0.15, 1.4);
    float depth = waterDepth();
    float offshore = smoothstep(0.0, SHALLOWS_DEPTH, depth);
    float rise = (sea.y - 0.5) * offshore;
    float near = 1.0 - smoothstep(6.0, 45.0, eyeDist);
    vec2 ripple = broad * (0.55 + 0.25 * wind) + chop * (wind * (0.15 + 0.75 * near));

    // Calm the distortion with distance so far water doesn't crawl. The
    // models and the sky draw themselves into the reflection picture as the
    // eye sees them mirrored in the sea (see Shadow.vert), so what the sea
    // mirrors lies at this very spot of the picture; the swell bends it along
    // its rows. A floor a hand deep hardly moves with the ripples; a deep one
    // is hidden anyway. The water passes draw only SEA_SHIFT past the sea's
    // horizon.
    vec2 distortion = ripple * WAVE_STRENGTH * mix(1.0, 0.3, smoothstep(10.0, 60.0, eyeDist));
    float floorShift = mix(SHALLOW_FLOOR_SHIFT, 1.0, smoothstep(0.0, 2.5, depth));
    vec2 refractCoords = clamp(ndc + clamp(distortion * floorShift, -SEA_SHIFT, SEA_SHIFT), 0.001, 0.999);
    vec2 bent = clamp(distortion + vec2(0.0, SWELL_REFLECT * rise), -SEA_SHIFT, SEA_SHIFT);
    vec2 reflectCoords = clamp(ndc + bent, 0.001, 0.999);

    vec3 reflection = mirrored(reflectCoords, rise);
    vec3 refraction = seenThrough(refractCoords, depth);

    vec3 n = normalize(SurfaceNormal + vec3(ripple.x, 0.0, ripple.y) * NORMAL_BUMP);
    float cosView = clamp(dot(V, n), 0.0, 1.0);
    float fresnel = seaFresnel(cosView);

    vec3 color = mix(refraction, reflection, fresnel);
    color = mix(color, WATER_TINT, COLOUR_TINT);
    color = mix(color, rise < 0.0 ? SWELL_TROUGH : SWELL_CREST, SWELL_SHADE * abs(rise));
    color = mix(color, FOAM, foamCover(broadMap.b, rise, wind));

    // Shadows darken the water and take the lamp's glints away.
    float lit = (1.0 - SHADOW_STRENGTH * shadowAmount()) * (1.0 - aimShade(WorldPos));
    color = color * lit + vec3(lampGlint(ripple, V)) * (lit * lit);

    // Far off the sea fades into the far sea the sky box paints past its
    // edge, the same colour in the same direction, so its edge cannot show.
    FragColor = vec4(mix(color, farSea(-V), seaFog(toEye)), 1.0);
}
