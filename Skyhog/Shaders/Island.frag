#version 330 core
// Island.frag - sand: the lighting and PCF shadows of Shadow.frag, plus
// ripples, grain and glitter from dudvMap (unit 2, the sand's relief: red and
// green are its slope along world x and z around one half), damp and wet sand
// towards the waterline, broken lacy foam about it and shallow-water colour
// below it. texture_diffuse1 (unit 0) is the sand, shadowMap is unit 1.
// aimSpot marks the spot under the pig where its stream lands.
// cameraPos arrives normalised, so it only nudges the glitter phase; the real
// eye comes from the view matrix.

#include "common/scene_fragment.glsl"
#include "common/aim.glsl"

flat in float Mirrored;
in vec4 SandFields;          // drift (x, y), lee (z) and sway (w), from Island.vert

uniform sampler2D dudvMap;
uniform vec3 cameraPos;

const float FOG_START = 60.0;
const float FOG_END = 100.0;

const vec3 AMBIENT_SKY = vec3(0.33, 0.37, 0.43);
const vec3 AMBIENT_GROUND = vec3(0.27, 0.25, 0.22);
const float DIFFUSE_STRENGTH = 0.7;
const float SHINE_STRENGTH = 0.15;

const float RIPPLE_TILING = 0.4;    // relief repeats every 2.5 world units: ripples ~0.5 apart
const float SWELL_TILING = 0.29;    // a second, larger field of ripples, turned across the first
const float DRIFT_REACH = 0.7;      // how far the broad drifts bend the ripple fields (tiles)
const float GRAIN_TILING = 1.3;     // a second, finer copy adds grain close to the eye
const float GRAIN_WARP = 0.004;     // how far the relief nudges the sand lookup
const float RELIEF_TILT = 0.35;     // how far the relief tilts the normal for the highlights
const float RELIEF_SHADE = 0.16;    // light and shade across the ripples
const float GLITTER_STRENGTH = 0.22;

const vec3 SHALLOW_COLOR = vec3(0.38, 0.86, 0.82);  // turquoise over sand just under water
const vec3 DEEP_COLOR = vec3(0.16, 0.52, 0.58);     // teal further down the slope
const vec3 FOAM_COLOR = vec3(0.97, 0.98, 1.0);
const float MIRROR_SAND = 0.3;      // how much sand is left in its mirror image
const float FOAM_WIDTH = 0.22;      // world height of the foam band either side of the water
const float WASH_REACH = 0.45;      // how high the waves wet the sand, on average (world units)
const float LACE_TILING = 5.0;      // the foam's net of lines, about 1.2 world units across



void main()
{
#ifdef MIRROR_IMAGE
    // The island's mirror image in the sea (the reflection pass's build): a
    // soft band of shallow turquoise at the waterline melting into the sky,
    // with a little of the sand's plain, lit colour. Its relief, foam, glitter
    // and shadows would not show through the sea's ripples and are left out.
    vec3 albedo = texture(texture_diffuse1, TexCoords).rgb;
    float height = FragPos.y - SEA_LEVEL;
    vec3 n = normalize(Normal);
    float diff = max(dot(n, normalize(lightPos - FragPos)), 0.0);
    vec3 ambient = mix(AMBIENT_GROUND, AMBIENT_SKY, n.y * 0.5 + 0.5);
    vec3 sand = albedo * (ambient + diff * DIFFUSE_STRENGTH * lightColor);
    vec3 mirror = mix(SHALLOW_COLOR, HAZE_COLOR, smoothstep(0.0, 1.2, height));
    float fog = smoothstep(FOG_START, FOG_END, length((EyePos - FragPos).xz));
    FragColor = vec4(mix(mix(mirror, sand, MIRROR_SAND), HAZE_COLOR, fog), 1.0);
#else
    // Relief: wind ripples plus a finer, turned copy for grain, drifting a
    // hair with the camera. The ripples come from two fields, one larger and
    // turned about 40 degrees from the other, and broad drifts tens of units
    // across bend both and say which one lies where, so the crests wander
    // and change heading and strength over the beach instead of repeating
    // every tile.
    vec2 phase = cameraPos.xz * 0.02;
    vec2 w = FragPos.xz;
    vec2 drift = SandFields.xy;
    float lee = SandFields.z;
    vec2 bent = w + DRIFT_REACH / RIPPLE_TILING * drift;
    vec2 narrow = texture(dudvMap, bent * RIPPLE_TILING).rg * 2.0 - 1.0;
    // The turned field's slopes come back into world x and z.
    const mat2 TURN = mat2(0.766, -0.643, 0.643, 0.766);
    vec2 swell = (texture(dudvMap, (TURN * bent) * SWELL_TILING + 0.37).rg * 2.0 - 1.0) * TURN;
    float turned = smoothstep(-0.35, 0.35, lee);
    vec2 ripple = mix(narrow, 0.8 * swell, turned) * (0.7 + 0.45 * drift.x * drift.x);
    vec2 fine = texture(dudvMap, FragPos.zx * GRAIN_TILING + phase).gr * 2.0 - 1.0;
    vec2 grain = ripple + 0.5 * fine;

    vec3 albedo = texture(texture_diffuse1, TexCoords + 0.15 * drift + grain * GRAIN_WARP).rgb;
    // Slopes facing the lamp (towards -z) light up, the lee sides fall into shade.
    albedo *= 1.0 + RELIEF_SHADE * grain.y;

    // The shore, from the top down: damp sand, then darker wet sand up to
    // where the last wave washed (its edge wanders round the island and is
    // ragged from the relief), broken foam about the waterline, and
    // turquoise shallows under it that deepen to teal down the slope. The
    // tint fades out again further down, so the deep slopes of the island
    // match the sea floor (drawn by Shadow.frag) where the two meet.
    // sway: broad, slow swells along the coast, so nothing follows one
    // contour line all the way round.
    float sway = SandFields.w;
    float height = FragPos.y - SEA_LEVEL + 0.05 * ripple.x;
    float deepFade = smoothstep(SEA_LEVEL - 5.0, SEA_LEVEL - 0.8, FragPos.y);
    float wash = WASH_REACH + 0.2 * sway + 0.08 * (ripple.y + fine.x);
    float damp = (1.0 - smoothstep(wash, wash + 0.8, height)) * deepFade;
    float wet = (1.0 - smoothstep(wash - 0.2, wash + 0.03, height)) * deepFade;
    // Just above the water a thin sheet of it still runs over the sand.
    float film = (1.0 - smoothstep(0.0, 0.2, height)) * deepFade;
    float under = (1.0 - smoothstep(-0.4, 0.0, height)) * deepFade;
    albedo *= mix(1.0, 0.86, damp) * mix(1.0, 0.64, wet);
    vec3 water = mix(SHALLOW_COLOR, DEEP_COLOR, 1.0 - smoothstep(-2.6, -0.2, height));
    // The sheet is as dark as the sea makes the sand just under it, so the
    // waterline itself leaves no seam.
    albedo = mix(albedo, mix(water * 0.6, water, under), 0.75 * under + 0.45 * film * (1.0 - under));
    // Foam as lace: three waves across each other, bent by the relief, are
    // near zero along a net of wavy lines; the foam keeps to those lines,
    // which swell into clots where it is thick and leave gaps between the
    // patches. It clings to the waterline, and a thin broken trail marks
    // the top of the wash.
    vec2 q = FragPos.xz * LACE_TILING + (ripple + fine) * 1.3;
    float net = abs(sin(q.x) + sin(0.5 * q.x + 0.87 * q.y) + sin(0.87 * q.y - 0.5 * q.x + 1.7) + 0.4);
    float patches = smoothstep(-0.3, 0.5, sway + 0.6 * ripple.x - 0.4 * fine.y);
    float band = 1.0 - smoothstep(0.0, FOAM_WIDTH * (0.4 + patches), abs(height - 0.03 + 0.05 * sway));
    float trail = (1.0 - smoothstep(0.0, 0.04, abs(height - wash + 0.03))) * (1.0 - patches);
    float lace = 1.0 - smoothstep(0.15, 0.4 + 1.5 * band * patches, net);
    float foam = lace * max(band * (0.45 + 0.55 * patches), 0.6 * trail);
    albedo = mix(albedo, FOAM_COLOR, 0.9 * foam);

    // Shadows follow the mesh; light and highlights follow the tilted relief.
    vec3 meshNormal = normalize(Normal);
    vec3 n = normalize(meshNormal - vec3(grain.x, 0.0, grain.y) * RELIEF_TILT);
    vec3 L = normalize(lightPos - FragPos);
    vec3 V = normalize(EyePos - FragPos);
    vec3 H = normalize(L + V);

    float diff = max(dot(n, L), 0.0);
    // The mirror image keeps little of the sand and no shadow. The reflection
    // pass draws it with the MIRROR_IMAGE build above; Mirrored still says
    // which pass this is for a caller that draws it with this build.
    float lit = 1.0;
    float aim = 0.0;
#ifdef SEEN_THROUGH
    // Seen through the sea (the refraction pass's build), the sand under it
    // takes its shadows, shine and glitter from the water's surface, which
    // draws them itself over what it shows.
    float shine = 0.0;
    float glitter = 0.0;
#else
    if (Mirrored < 0.5) {
        lit -= shadowAmount(meshNormal);
        aim = aimShade(FragPos);
    }
    float lightSide = smoothstep(0.0, 0.1, diff);

    // Wet sand is glossier than dry sand.
    float shine = pow(max(dot(n, H), 0.0), mix(material.shininess, material.shininess * 4.0, wet))
                * mix(SHINE_STRENGTH, 0.45, wet) * lightSide;

    // Glitter: the grain tilts tiny facets; only a few catch the lamp.
    vec3 facet = normalize(n - vec3(grain.x, 0.0, grain.y) * 0.6);
    float eyeDist = length(EyePos - FragPos);
    float glitter = pow(max(dot(facet, H), 0.0), 160.0) * GLITTER_STRENGTH * lightSide
                  * (1.0 - smoothstep(10.0, 40.0, eyeDist));   // fades before it can flicker
#endif

    vec3 ambient = mix(AMBIENT_GROUND, AMBIENT_SKY, n.y * 0.5 + 0.5);
    vec3 color = (albedo * (ambient + lit * diff * DIFFUSE_STRENGTH * lightColor)
               + lit * (shine + glitter) * lightColor) * (1.0 - aim);

    // In the water's mirror the beach is a soft band: shallow turquoise at the
    // waterline melting into the sky, rather than a smeared copy of the sand.
    vec3 mirror = mix(SHALLOW_COLOR, HAZE_COLOR, smoothstep(0.0, 1.2, height));
    color = mix(color, mix(mirror, color, MIRROR_SAND), Mirrored);

    // Horizontal distance, so the top-down map view is not fogged.
    float fog = smoothstep(FOG_START, FOG_END, length((EyePos - FragPos).xz));
    FragColor = vec4(mix(color, HAZE_COLOR, fog), 1.0);
#endif
}
