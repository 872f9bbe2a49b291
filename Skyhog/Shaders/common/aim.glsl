// common/aim.glsl - the aiming mark on the sand (Island.frag) and the sea
// (Water.frag). The lamp shines straight down, so the pig's shadow lies where
// its stream lands. A soft, darker spot under its body (aimSpot from C++: the
// pig's x and z, and the spot's radius) makes that shadow stand out from the
// palms' and the people's, over sand and sea alike, without turning it into
// a black blot.

uniform vec3 aimSpot;

const float AIM_DARKEN = 0.25;

// How much darker the surface at worldPos is drawn: 0 away from the spot.
float aimShade(vec3 worldPos)
{
    float d = length(worldPos.xz - aimSpot.xy) / aimSpot.z;
    return AIM_DARKEN * (1.0 - smoothstep(0.45, 1.0, d));
}
