// common/sea.glsl - how the sea looks, for Water.frag, which draws it,
// SkyBox.frag, which paints the far sea beyond its edge, and Particle.vert,
// which blends drops over the open sea before it is drawn (and so works out
// what the sea will add there).

const float SEA_FOG_START = 25.0;   // the sea fades slowly into the far sea ...
const float SEA_FOG_END = 100.0;    // ... and is all far sea at the far plane
// The thin haze line on the horizon, where the sea meets the sky: a little
// deeper than the sky's haze, so the sea line shows (the data generator's
// SeaHazeColour, which the sky pictures paint under the horizon so that the
// far land's feet blend into it).
const vec3 SEA_HAZE = vec3(0.5, 0.68, 0.82);
// The far sea under it, at the sea's far edge and close to the horizon.
const vec3 FAR_SEA_DEEP = vec3(0.27, 0.47, 0.64);
const vec3 FAR_SEA_LINE = vec3(0.33, 0.53, 0.69);
const float HAZE_LINE = 0.012;      // how far under the horizon the haze line reaches (sine of the dip)
// Faint rows on the far sea: the swell seen edge-on, laid out on the sea
// plane in eye heights (the sky box knows no more of the eye). A row is
// ROW_DEPTH deep out from the eye, broken into patches PATCH_SIZE across.
const float ROW_DEPTH = 1.0;
const float PATCH_SIZE = 2.5;
const float ROW_SHADE = 0.09;       // the most a row or patch lightens or darkens the far sea
const float FRESNEL_F0 = 0.08;
const float COLOUR_TINT = 0.08;     // how much of the sea's own colour is laid over everything
const vec3 WATER_TINT = vec3(0.09, 0.36, 0.46);
const vec3 DEEP_WATER = vec3(0.04, 0.27, 0.4);

// The water hides what lies under it the more of it there is: MURK_RATE per
// world unit of depth. The open sea counts as SHALLOWS_DEPTH deep (its floor
// lies 2 to 4 units down), where next to nothing of the floor shows.
const float MURK_RATE = 0.75;
const float SHALLOWS_DEPTH = 4.0;
const float DEPTH_TINT = 1.0 - exp(-MURK_RATE * SHALLOWS_DEPTH);

// How much of the water's own colour covers the floor `depth` units down.
float seaMurk(float depth)
{
    return 1.0 - exp(-MURK_RATE * depth);
}

// Fresnel (Schlick-style, softened): mostly see-through from above,
// mirror-like towards the horizon. cosView: the view's cosine to the surface.
float seaFresnel(float cosView)
{
    return FRESNEL_F0 + (1.0 - FRESNEL_F0) * pow(1.0 - cosView, 3.0);
}

// How much of the haze covers the sea at toEye from the eye: horizontal
// distance, so the top-down map view is not fogged, and slow at first, so the
// sea keeps its colour well out.
float seaFog(vec3 toEye)
{
    return pow(smoothstep(SEA_FOG_START, SEA_FOG_END, length(toEye.xz)), 1.6);
}

// A well-mixed integer hash (no sine): a value in [0, 1) for a cell.
float seaCellHash(ivec2 cell)
{
    uint h = uint(cell.x) * 1597334677u ^ uint(cell.y) * 3812015801u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return float(h >> 8) * (1.0 / 16777216.0);
}

// Value noise on a grid, smoothly interpolated: 0 to 1.
float seaCellNoise(vec2 p)
{
    ivec2 c = ivec2(floor(p));
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(seaCellHash(c), seaCellHash(c + ivec2(1, 0)), f.x);
    float b = mix(seaCellHash(c + ivec2(0, 1)), seaCellHash(c + ivec2(1, 1)), f.x);
    return mix(a, b, f.y);
}

// The far sea's rows at dip (the sine of the angle under the horizon),
// -1 to 1 times ROW_SHADE. Closer to the horizon than ROW_FADE a row grows
// thinner than a pixel or two and would only flicker, so they fade out
// there; they are not needed below the lowest the sea's edge comes.
float farSeaRows(vec3 dir, float dip)
{
    float shown = smoothstep(0.03, 0.05, dip) * (1.0 - smoothstep(0.14, 0.18, dip));
    if (shown <= 0.0)
        return 0.0;
    vec2 onSea = dir.xz / -dir.y;   // where dir meets the sea, in eye heights
    float away = length(onSea);
    float row = seaCellNoise(vec2(away / ROW_DEPTH, 0.5));
    float patches = seaCellNoise(onSea / PATCH_SIZE + vec2(0.0, 17.0));
    return shown * ROW_SHADE * (2.0 * row - 1.0) * (0.4 + 1.2 * patches);
}

// The sea far off, looking along dir from the eye (at or under the horizon):
// deep blue at the sea's far edge with faint rows, a little lighter further
// out, and a thin haze line in the last few pixels under the horizon. It
// depends on the direction alone, so the sky box paints it past the sea's
// edge and the sea fades into it with distance: where the sea mesh stops,
// the two agree.
vec3 farSea(vec3 dir)
{
    float dip = max(-dir.y, 0.0) / length(dir);
    vec3 sea = mix(FAR_SEA_LINE, FAR_SEA_DEEP, smoothstep(0.0, 0.1, dip));
    sea *= 1.0 + farSeaRows(dir, dip);
    float line = 1.0 - smoothstep(0.0, HAZE_LINE, dip);
    return mix(sea, SEA_HAZE, line * line);
}
