// common/sea.glsl - how the sea looks, for Water.frag, which draws it, and
// Particle.vert, which blends drops over the open sea before it is drawn
// (and so works out what the sea will add there).

const float SEA_FOG_START = 25.0;   // the sea fades slowly into the haze ...
const float SEA_FOG_END = 100.0;    // ... and is all haze at the far plane
const float FRESNEL_F0 = 0.08;
const float COLOUR_TINT = 0.12;     // how much of the water colour texture shows
const vec3 DEEP_WATER = vec3(0.05, 0.22, 0.3);
const float DEPTH_TINT = 0.5;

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
