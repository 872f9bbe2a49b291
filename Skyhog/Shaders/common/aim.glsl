// common/aim.glsl - the aiming mark on the sand (Island.frag) and the sea
// (Water.frag). The lamp shines straight down, so the pig's shadow lies where
// its stream lands. A small, darker core with a soft but definite edge in the
// middle of that shadow, and a faint bright ring round it (aimSpot from C++:
// the pig's x and z, and the mark's radius), make it read as an aiming mark
// rather than as the palms' or the people's shadows, over sand and sea alike.

uniform vec3 aimSpot;

const float AIM_DARKEN = 0.35;       // how much darker the core is drawn
const float AIM_CORE = 0.4;         // the core's radius, as a share of the mark's
const float AIM_EDGE = 0.06;        // half the width of the core's soft edge
const float AIM_RING = 1.0;         // where the ring lies, as a share of the mark's radius
const float AIM_RING_WIDTH = 0.1;   // half its width
const float AIM_GLOW = 0.25;        // how much lighter the ring is drawn

// How much darker the surface at worldPos is drawn: 0 away from the mark,
// below 0 (lighter) on its ring.
float aimShade(vec3 worldPos)
{
    float d = length(worldPos.xz - aimSpot.xy) / aimSpot.z;
    float core = 1.0 - smoothstep(AIM_CORE - AIM_EDGE, AIM_CORE + AIM_EDGE, d);
    float ring = 1.0 - smoothstep(0.0, AIM_RING_WIDTH, abs(d - AIM_RING));
    return AIM_DARKEN * core - AIM_GLOW * ring;
}
