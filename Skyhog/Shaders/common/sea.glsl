// common/sea.glsl - how the sea looks, for Water.frag, which draws it,
// SkyBox.frag, which paints the far sea beyond its edge, and Particle.vert,
// which blends drops over the open sea before it is drawn (and so works out
// what the sea will add there).

const float SEA_FOG_START = 25.0;   // the sea fades slowly into the haze ...
const float SEA_FOG_END = 100.0;    // ... and is all haze at the far plane
// The far sea's haze: a little deeper than the sky's, so the sea line shows.
// SkyBox.frag paints it under the horizon, beyond the sea's far edge, so the
// sea seems to reach the horizon (the data generator's SeaHazeColour).
const vec3 SEA_HAZE = vec3(0.5, 0.68, 0.82);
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
