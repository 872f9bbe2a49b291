// common/wing_flex.glsl - the pig's wings bend as they beat, for the
// vertex shaders of the scenery (Shadow.vert, and Depth.vert so that the
// shadow beats too). The game only rocks a wing a few degrees about its
// root; here the outer wing dips and comes back up once a beat, the tip
// after the shoulder and the long trailing feathers after the leading edge,
// so the beat runs out along the wing like a wave.
// The wing files are drawn at rest at the top of the beat: they only ever
// dip from it, so a bent wing stays inside the box the game loads.
// Texture u below WING_MARK marks a wing's vertex; every other vertex is
// left as it is. wingBeat is the beat's phase in radians, from the game's
// clock.
#include "common/wing_mark.glsl"

uniform float wingBeat;

// The wing files' frame: the root's inner end and the span along x (the
// left wing is on +x, the right one mirrors it), and the z of the bone
// line: the trailing feathers lie behind it.
const float WING_ROOT = 0.3;
const float WING_SPAN = 6.5;
const float WING_BONE_Z = 0.6;
// How far the tip dips at the bottom of the beat (file units), and how far
// (radians) the tip and the trailing feathers lag behind the shoulder.
const float WING_DIP = 1.7;
const float WING_SPAN_LAG = 1.3;
const float WING_CHORD_LAG = 0.7;

// Bends a wing's vertex p (model units) with its normal n; u is the
// vertex's texture u. A plain shear down: x and z stay put.
void flexWing(inout vec3 p, inout vec3 n, float u)
{
    float wing = step(u, WING_MARK);
    float s = clamp((abs(p.x) - WING_ROOT) / WING_SPAN, 0.0, 1.0);
    float behind = max(WING_BONE_Z - p.z, 0.0);
    float phase = wingBeat - WING_SPAN_LAG * s - WING_CHORD_LAG * behind;
    float up = 0.5 + 0.5 * sin(phase);   // 0 at the bottom of the beat
    float wave = 0.5 * cos(phase);
    float dip = wing * WING_DIP * s * s; // the most the vertex dips
    p.y -= dip * (1.0 - up);
    // The normal of the sheared surface: minus the slope of the shift times n.y.
    float alongSpan = wing * WING_DIP * s * (2.0 * (up - 1.0) - s * WING_SPAN_LAG * wave) / WING_SPAN;
    float alongChord = dip * WING_CHORD_LAG * wave * step(p.z, WING_BONE_Z);
    n.x -= sign(p.x) * alongSpan * n.y;
    n.z -= alongChord * n.y;
}
