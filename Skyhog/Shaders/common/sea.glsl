// common/sea.glsl - how the sea looks, for Water.frag, which draws it,
// SkyBox.frag, which paints the far sea beyond its edge, and Particle.vert,
// which blends drops over the open sea before it is drawn (and so works out
// what the sea will add there).

const float SEA_FOG_START = 30.0;   // the sea keeps its rows and mirror well out ...
const float SEA_FOG_END = 100.0;    // ... and is all far sea at the far plane
// The haze on the horizon, where the sea meets the sky: a little deeper than
// the sky's haze, so the sea line shows (the data generator's SeaHazeColour,
// which the sky pictures paint under the horizon so that the far land's feet
// blend into it).
const vec3 SEA_HAZE = vec3(0.5, 0.68, 0.82);
// The far sea under it, at the sea's far edge and close to the horizon.
const vec3 FAR_SEA_DEEP = vec3(0.27, 0.47, 0.64);
const vec3 FAR_SEA_LINE = vec3(0.33, 0.53, 0.69);
const float HAZE_REACH = 0.05;      // how far under the horizon the haze thins out (sine of the dip)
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
// sea keeps its colour, its rows and its mirror well out.
float seaFog(vec3 toEye)
{
    float fog = smoothstep(SEA_FOG_START, SEA_FOG_END, length(toEye.xz));
    return fog * fog;
}

// The sea far off, looking along dir from the eye (at or under the horizon):
// deep blue at the sea's far edge, a little lighter further out, and a haze
// that thickens gently towards the horizon, so the sea line is a hazy
// distance rather than a drawn line. It depends on the direction alone, so
// the sky box paints it past the sea's edge and the sea fades into it with
// distance: where the sea mesh stops, the two agree. It is worked out for
// every pixel of the sky and the far sea, so it is kept to a few operations.
vec3 farSea(vec3 dir)
{
    float dip = max(-dir.y, 0.0) / length(dir);
    vec3 sea = mix(FAR_SEA_LINE, FAR_SEA_DEEP, smoothstep(0.0, 0.1, dip));
    float haze = 1.0 - smoothstep(0.0, HAZE_REACH, dip);
    return mix(sea, SEA_HAZE, haze * haze * haze);
}
