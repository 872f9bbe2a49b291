// common/pose.glsl - the people's shapes, poses and walk, for the vertex
// shaders that draw people (Shadow.vert, and Depth.vert for their shadows),
// so that a person's shadow wears and does what the person does.
// One model, drawn thirteen times. Texture u from PERSON_BAND up marks a
// person's vertex (Shadow.frag dresses it by the band); the whole number in
// v / 2 tells its part. The model is in its own units (0.7 per metre it was
// built in), standing on its origin and facing +z; the joints are where the
// data generator put them.
//
// The game sets two vec4s before each person's draw: personLook (build,
// clothes, hair, headwear; game/Bystanders.h) and personAct (which way the
// person faces along the walk, and how far it points, shields its head and
// cringes, each 0..1), and personClock, seconds of game time wrapped at
// CLOCK_WRAP, for the little motions of someone standing about.
uniform vec4 personLook;
uniform vec4 personAct;
uniform float personClock;

const float PERSON_BAND = 64.0;
const float METRE = 0.7;
const float TORSO = 0.0;
const float HEAD = 1.0;
const float LEFT_LEG = 2.0;   // the person's left is +x
const float RIGHT_LEG = 3.0;
const float LEFT_ARM = 4.0;
const float RIGHT_ARM = 5.0;
const float SHORT_HAIR = 6.0;
const float LONG_HAIR = 7.0;
const float PONYTAIL = 8.0;
const float HAT = 9.0;
const float DRESS = 10.0;
const float SUNGLASSES = 11.0;
// Clothes and headwear, as personLook gives them.
const float TRUNKS = 1.0;
const float SWIMSUIT = 2.0;
const float A_DRESS = 3.0;
const float SUN_HAT = 1.0;
const float GLASSES_ON = 2.0;
const vec3 LEFT_HIP = vec3(0.119, 0.92, 0.0) * METRE;
const vec3 LEFT_SHOULDER = vec3(0.259, 1.4, 0.0) * METRE;
const vec3 LEFT_ELBOW = vec3(0.356, 1.13, 0.031) * METRE;
const vec3 UPPER_ARM_REST = LEFT_ELBOW - LEFT_SHOULDER;
const vec3 UPPER_ARM = normalize(UPPER_ARM_REST);   // shoulder to elbow
// The sleeve ends this far above the elbow and the skin's ring at the elbow
// lies across it: the bend takes none of the one and half of the other.
const float ELBOW_RING = 0.05 * METRE;
const vec3 HAIR_CENTRE = vec3(0.0, 1.67, 0.0) * METRE;
// The head nods about a point a little below its middle, so a hat's brim
// stays within the model's box; the neck bends with it between these heights.
const vec3 NOD_CENTRE = vec3(0.0, 1.62, 0.0) * METRE;
const float NECK_LOW = 1.45 * METRE;
const float NECK_TOP = 1.56 * METRE;
const float NECK = 1.45 * METRE;
const vec3 CURLS = vec3(1.2, 1.12, 1.2);
// The model's box as loaded (the hat's brim and crown, the hands held out):
// the game hits and culls by it, so nothing a person does leaves it.
const vec3 BOX_LOW = vec3(-0.3132, 0.0, -0.1854);
const vec3 BOX_HIGH = vec3(0.3132, 1.3159, 0.1854);
// People face the way they walk, along x. One step of each foot per this
// many world units walked (at the tallest build; shorter people take
// shorter steps); the foot on the sand keeps still.
const float STRIDE = 0.8;
const float FOOT_LIFT = 0.06 * METRE;
const vec3 KNEE = vec3(0.0, 0.48, 0.0) * METRE;
const float KNEE_RING = 0.04 * METRE;   // the skin bends over this far either side
const float KNEE_BEND = 0.5;            // radians, in the middle of the swing
const float ARM_SWING = 1.1;      // the arm's swing for the leg's
// Walking along x the body's width lies across the box's narrow depth:
// the body is drawn narrower, as much as it must at each angle of a turn
// (HALF_WIDTH and HALF_DEPTH are the body's in the model, arms hanging).
const float BOX_DEPTH = 0.1854;
const float HALF_WIDTH = 0.33 * METRE;
const float HALF_DEPTH = 0.2 * METRE;
const float REACH = 0.42 * METRE;   // the furthest a hand goes forward
const float CROUCH = 0.22;        // how much lower a cringing person's hips go

// Builds: height, width, the torso's depth (front to back) and the head's size,
// all at most the model's own, which is the largest: an adult, a tall thin
// one, a child, a broad older one, a stocky one and a teenager.
const vec4 BUILDS[6] = vec4[6](vec4(0.95, 0.9, 1.0, 1.0), vec4(0.97, 0.76, 0.8, 0.95), vec4(0.6, 0.72, 0.85, 0.86),
                               vec4(0.87, 1.0, 1.4, 1.0), vec4(0.93, 0.97, 1.3, 1.0), vec4(0.83, 0.78, 0.9, 0.93));

// How a person holds an arm, for the left arm (the right one mirrors it):
// the shoulder's turn out from hanging straight down (x towards y) and
// forward (z towards y), then the elbow's bend out and forward, in radians.
// The model's arms hang a little out from the body (REST_OUT); walking
// along x, its width lies across the box's narrow depth, so every pose
// keeps the arm about as close to the body as hanging straight down does.
const float REST_OUT = 0.34;
const vec2 STRAIGHTEN = vec2(cos(REST_OUT), -sin(REST_OUT));
const vec3 HANGING_ELBOW = LEFT_SHOULDER + vec3(STRAIGHTEN.x * UPPER_ARM_REST.x - STRAIGHTEN.y * UPPER_ARM_REST.y,
                                                STRAIGHTEN.y * UPPER_ARM_REST.x + STRAIGHTEN.x * UPPER_ARM_REST.y,
                                                UPPER_ARM_REST.z);
const vec4 ARM_POSES[4] = vec4[4](vec4(0.03, 0.0, 0.0, 0.28),  // hanging loose, swinging with the walk
                                  vec4(0.0, -0.6, -1.4, 0.0),  // the hands held behind the back
                                  vec4(0.0, 1.3, 0.0, 2.1),    // the hand at the brow, shading the eyes
                                  vec4(0.0, 1.95, 0.0, 0.7));  // waving, the forearm upright
const float HANGING = 0.0;
const float BEHIND = 1.0;
const float SHADING = 2.0;
const float WAVING = 3.0;
// Reactions: pointing up at the pig (the right arm), both hands on the head
// against the stream, and cringing with the forearms up before the face.
// On the way into and out of them the elbows bend, so the hands stay near.
const vec4 POINTING = vec4(0.05, 1.7, 0.0, 1.3);
const vec4 SHIELDING = vec4(-0.2, 2.85, 0.0, 1.5);
const vec4 CRINGING = vec4(-0.15, 0.9, 0.0, 1.9);
const float BEND_ON_THE_WAY = 1.6;
// Idle poses: the left and the right arm and how far the head tips back to
// look up; half just swing their arms.
const int POSES = 6;
const vec3 POSE_TABLE[POSES] = vec3[POSES](vec3(HANGING, HANGING, 0.0), vec3(HANGING, HANGING, 0.1),
                                           vec3(BEHIND, BEHIND, 0.0), vec3(HANGING, SHADING, 0.3),
                                           vec3(HANGING, WAVING, 0.3), vec3(HANGING, HANGING, 0.2));
const float LOOK_AROUND = 0.12;   // radians, the most others look up

// Standing about: every rhythm runs a whole number of times per CLOCK_WRAP
// seconds, so the clock's wrap does not show, each person at a pace and a
// phase of its own. A breath every 3.8 to 4.3 s lifts the chest; the weight
// goes from one foot to the other about every 8 s (the hips over the foot,
// the shoulder on that side a little lower), and now and then the head turns
// to look aside, left and right in turn. Walking, the hips sway over the foot
// on the sand instead.
const float CLOCK_WRAP = 600.0;
const float SHOULDER_Y = 1.4 * METRE;
const float CHEST_LOW = 1.05 * METRE;
const float BREATH = 0.035;          // the chest's depth, breathed in
const float BREATH_RISE = 0.004;     // model units the shoulders and arms rise
const float HIP_SHIFT = 0.016;       // model units, standing with the weight on one foot
const float HIP_SWAY = 0.008;        // the same, walking
const float SHOULDER_DROP = 1.6;     // the shoulders' tilt for the hips' shift
const float SHOULDER_SLANT = 0.035;  // the most a person stands with one shoulder low
const float HEAD_TURN = 0.55;        // radians

// People walk along x only, so their height and depth name them: a number
// in 0..1, the same for a model wherever it walks, for what the look leaves
// open (colours, idle pose). A plain product rather than a sine hash, whose
// last bits differ from one GPU to the next.
float personVariety(mat4 model)
{
    return fract(dot(model[3].yz, vec2(1.43, 1.04)));
}

// v turned by the angle whose (cos, sin) is cs, x towards y.
vec2 turned(vec2 v, vec2 cs)
{
    return vec2(cs.x * v.x - cs.y * v.y, cs.y * v.x + cs.x * v.y);
}

vec2 turn(float a)
{
    return vec2(cos(a), sin(a));
}

// (cos, sin) of an angle up to about 0.55 radians, to a few parts in ten thousand.
vec2 smallTurn(float a)
{
    float a2 = a * a;
    return vec2(1.0 - a2 * (0.5 - a2 / 24.0), a * (1.0 - a2 / 6.0));
}

// The turn cs (under half a turn) taken only `share` (0..1) of the way.
vec2 partTurn(vec2 cs, float share)
{
    return normalize(vec2(1.0 + (cs.x - 1.0) * share, cs.y * share));
}

// Turns p and n about joint: out by the (cos, sin) `outward` (x towards y),
// then forward by `forward` (z towards y).
void turnAbout(inout vec3 p, inout vec3 n, vec3 joint, vec2 outward, vec2 forward)
{
    vec3 q = p - joint;
    q.xy = turned(q.xy, outward);
    q.zy = turned(q.zy, forward);
    p = joint + q;
    n.xy = turned(n.xy, outward);
    n.zy = turned(n.zy, forward);
}

// Whether the person wears the part at all; what it does not wear folds
// away to a point in the head, where it draws nothing.
bool wears(float part, vec4 look)
{
    float hair = look.z;
    bool hat = look.w == SUN_HAT || look.w == SUN_HAT + GLASSES_ON;
    return part < SHORT_HAIR || (part == SHORT_HAIR && (hair < 2.0 || hair == 3.0)) ||
           (part == LONG_HAIR && hair == 2.0) || (part == PONYTAIL && hair == 3.0) || (part == HAT && hat) ||
           (part == DRESS && look.y == A_DRESS) || (part == SUNGLASSES && look.w >= GLASSES_ON);
}

// Where the walk has a person's feet: the phase of the step (0..1), how far
// ahead of its hip each foot is (model units) and a hump that tops out in
// the middle of each half step. Each foot swings ahead over half a step and
// then stands while the body passes over it, so the feet keep still on the
// sand; shorter people take shorter steps, and mid-turn the feet close up.
struct Step {
    float phase;
    float aheadLeft;
    float aheadRight;
    float arc;
};

Step stepOf(float walked, float facing, float along, float tall, float cringing, float unit)
{
    Step step;
    float stride = STRIDE * tall;
    step.phase = fract(walked * sign(facing + 0.001) / stride);
    float reach = stride / unit * along * (1.0 - 0.7 * cringing);
    step.aheadLeft = (smoothstep(0.0, 0.5, step.phase) - step.phase - 0.25) * reach;
    step.aheadRight = (smoothstep(0.5, 1.0, step.phase) - step.phase + 0.25) * reach;
    // A parabola for the sine: one hump per half step.
    float halfStep = fract(2.0 * step.phase);
    step.arc = 4.0 * halfStep * (1.0 - halfStep);
    return step;
}

// An arm's angles (see ARM_POSES): its idle pose, then the reactions over
// it (eased, 0..1 each), bending the elbow on the way into and out of them.
vec4 armAngles(float armPose, bool leftSide, vec3 react, float arc)
{
    vec4 angles = ARM_POSES[int(armPose)];
    angles = mix(angles, leftSide ? vec4(0.0) : POINTING, react.x);
    angles = mix(angles, SHIELDING, react.y);
    angles = mix(angles, CRINGING, react.z);
    vec3 onTheWay = react * (1.0 - react) * 4.0;
    angles.w += BEND_ON_THE_WAY * max(leftSide ? 0.0 : onTheWay.x, onTheWay.y);
    float calm = 1.0 - max(react.x, max(react.y, react.z));
    angles.z += armPose == WAVING ? 0.6 * (arc - 0.5) * calm : 0.0;
    return angles;
}

// An arm first hangs straight down, its forearm bends at the elbow and the
// whole arm takes its pose at the shoulder, a hanging one swinging opposite
// its own side's leg (`swinging` of it); a leg pitches about its hip to put
// its foot where the step has it, and lifts while it swings.
void poseLimb(inout vec3 p, inout vec3 n, float part, vec4 angles, float swinging, Step step, float along)
{
    bool leftSide = part == LEFT_LEG || part == LEFT_ARM;
    float side = leftSide ? 1.0 : -1.0;
    vec3 mirror = vec3(side, 1.0, 1.0);
    bool leg = part == LEFT_LEG || part == RIGHT_LEG;
    bool arm = part == LEFT_ARM || part == RIGHT_ARM;
    float forearm = arm ? clamp(dot(p - LEFT_ELBOW * mirror, UPPER_ARM * mirror) / ELBOW_RING + 0.5, 0.0, 1.0) : 0.0;
    vec3 shoulder = LEFT_SHOULDER * mirror;
    turnAbout(p, n, shoulder, arm ? STRAIGHTEN * vec2(1.0, side) : vec2(1.0, 0.0), vec2(1.0, 0.0));
    vec2 bendOut = partTurn(turn(angles.z) * vec2(1.0, side), forearm);
    turnAbout(p, n, HANGING_ELBOW * mirror, bendOut, turn(angles.w * forearm));

    // The swinging leg bends at the knee, its foot trailing off the sand.
    float ahead = (leftSide ? step.aheadLeft : step.aheadRight) / LEFT_HIP.y;
    bool swingPhase = leftSide ? step.phase < 0.5 : step.phase >= 0.5;
    float shin = 1.0 - smoothstep(KNEE.y - KNEE_RING, KNEE.y + KNEE_RING, p.y);
    turnAbout(p, n, KNEE, vec2(1.0, 0.0), smallTurn(leg && swingPhase ? -KNEE_BEND * step.arc * along * shin : 0.0));
    vec2 outward = arm ? turn(angles.x) * vec2(1.0, side) : vec2(1.0, 0.0);
    vec2 forward = leg ? smallTurn(ahead) : (arm ? turn(angles.y - ARM_SWING * swinging * ahead) : vec2(1.0, 0.0));
    turnAbout(p, n, leg ? LEFT_HIP * mirror : shoulder, outward, forward);
    p.y += leg && swingPhase ? FOOT_LIFT * step.arc * along : 0.0;
}

// Build: no part larger than the model's, the head kept near its size; and
// the body sinks as far as the foot on the ground tilts its leg.
void fitBuild(inout vec3 p, inout vec3 n, float part, bool onHead, vec4 build, Step step)
{
    float depth = part == TORSO || part == DRESS ? build.z : mix(build.y, 1.0, 0.5);
    vec3 scale = onHead ? vec3(build.w) : vec3(build.y, build.x, depth);
    vec3 neck = vec3(0.0, NECK, 0.0);
    p = onHead ? neck * build.x + (p - neck) * scale : p * scale;
    n /= scale;
    float standing = (step.phase < 0.5 ? step.aheadRight : step.aheadLeft) / LEFT_HIP.y;
    p.y -= LEFT_HIP.y * 0.5 * standing * standing * build.x;
}

// Turns the body from +z to face along x (facing -1..1, eased), drawn
// narrower across the way it faces, as much as it must at each angle of the
// turn, and shallower for the moment it faces +z, when a hand held forward
// would stick out of the box's depth.
void faceTheWalk(inout vec3 p, inout vec3 n, float facing)
{
    vec2 facingTurn = turn(facing * 1.5707963);
    float across = abs(facingTurn.y);
    float narrow = clamp((BOX_DEPTH - HALF_DEPTH * facingTurn.x) / max(HALF_WIDTH * across, 0.001), 0.5, 1.0);
    float shallow = clamp(BOX_DEPTH / max(REACH * facingTurn.x, 0.001), 0.5, 1.0);
    p.xz *= vec2(narrow, shallow);
    n.xz /= vec2(narrow, shallow);
    p.xz = vec2(facingTurn.x * p.x + facingTurn.y * p.z, facingTurn.x * p.z - facingTurn.y * p.x);
    n.xz = vec2(facingTurn.x * n.x + facingTurn.y * n.z, facingTurn.x * n.z - facingTurn.y * n.x);
    // The box's walls are a last stop (the pose test builds it without them
    // with UNBOXED, to see that poses fit by themselves).
#ifndef UNBOXED
    p = clamp(p, BOX_LOW, BOX_HIGH);
#endif
}

// Where a person is in a rhythm of `cycles` per CLOCK_WRAP, starting at its
// own `phase`: the part of the cycle done (0..1) and the whole cycles gone.
vec2 rhythm(float cycles, float phase)
{
    float at = personClock * cycles / CLOCK_WRAP + phase;
    return vec2(fract(at), floor(at));
}

// Standing about (see CLOCK_WRAP): how far the breath is in (0..1), where the
// weight is (-1 the right foot, 1 the left) and the head's turn (radians,
// to the left when positive).
vec3 idleMotion(float variety)
{
    float breath = smoothstep(0.0, 1.0, abs(2.0 * rhythm(140.0 + floor(variety * 20.0), variety).x - 1.0));
    vec2 weight = rhythm(60.0 + floor(fract(variety * 7.0) * 16.0), fract(variety * 5.0));
    float onFoot = 2.0 * smoothstep(0.2, 0.8, abs(2.0 * weight.x - 1.0)) - 1.0;
    vec2 look = rhythm(44.0 + 2.0 * floor(fract(variety * 3.0) * 5.0), fract(variety * 9.0));
    float turning = smoothstep(0.0, 0.12, look.x) - smoothstep(0.3, 0.42, look.x);
    float aside = fract(look.y * 0.5) < 0.25 ? 1.0 : -1.0;
    return vec3(breath, onFoot, HEAD_TURN * aside * turning);
}

// The idle motion on a posed vertex: the breath, the hips over the foot
// carrying the weight (`shift`, model units along x) with the shoulders
// tilting against them, and the head's turn about the neck.
void standAbout(inout vec3 p, inout vec3 n, float part, bool onHead, vec3 idle, float shift, float slant)
{
    bool leg = part == LEFT_LEG || part == RIGHT_LEG;
    bool arm = part == LEFT_ARM || part == RIGHT_ARM;
    float chest = part == TORSO ? smoothstep(CHEST_LOW, SHOULDER_Y, p.y) : 0.0;
    float high = arm || onHead ? 1.0 : chest;
    p.z *= 1.0 + BREATH * idle.x * chest;
    // The head does not rise with the breath: a hat's crown is the box's top.
    p.y += BREATH_RISE * idle.x * (onHead ? 0.0 : high) + (slant - SHOULDER_DROP * shift) * p.x * high;
    float hips = leg ? clamp(p.y / LEFT_HIP.y, 0.0, 1.0) : 1.0 - smoothstep(LEFT_HIP.y, SHOULDER_Y, p.y);
    p.x += shift * (arm || onHead ? 0.0 : hips);
    vec2 aside = smallTurn(onHead ? idle.z * (part == HEAD ? smoothstep(NECK_LOW, NECK_TOP, p.y) : 1.0) : 0.0);
    p.xz = turned(p.xz, aside);
    n.xz = turned(n.xz, aside);
}

// Poses a person's vertex p with its normal n (model units). variety names
// the person (0..1), walked is how far along x it stands and unit the world
// units per model unit. Straight-line code: a software renderer runs every
// branch of a vertex shader for every vertex anyway, so every vertex takes
// every turn, most of them none.
void posePerson(inout vec3 p, inout vec3 n, float part, float variety, float walked, float unit)
{
    vec4 look = personLook;
    vec4 build = BUILDS[int(look.x)];
    vec3 idle = POSE_TABLE[int(fract(variety * 63.0) * float(POSES))];
    // The reactions ease in and out; facing runs -1 (along -x) to 1 (+x),
    // through +z while the person turns round.
    vec3 react = clamp(personAct.yzw, 0.0, 1.0);
    react = react * react * (3.0 - 2.0 * react);
    float reacting = max(react.x, max(react.y, react.z));
    float facing = clamp(personAct.x, -1.0, 1.0);
    facing *= 1.5 - 0.5 * facing * facing;
    float along = abs(facing);

    bool onHead = part == HEAD || (part >= SHORT_HAIR && part != DRESS);
    vec3 swell = part == SHORT_HAIR && look.z == 1.0 && look.w != SUN_HAT ? CURLS : vec3(1.0);
    p = HAIR_CENTRE + (p - HAIR_CENTRE) * (wears(part, look) ? swell : vec3(0.0));
    n /= swell;

    Step step = stepOf(walked, facing, along, build.x, react.z, unit);
    bool leftSide = part == LEFT_LEG || part == LEFT_ARM;
    float armPose = leftSide ? idle.x : idle.y;
    vec4 angles = armAngles(armPose, leftSide, react, step.arc);
    poseLimb(p, n, part, angles, armPose == HANGING ? 1.0 - reacting : 0.0, step, along);

    // Standing about, calm; walking, the hips sway over the foot on the sand.
    vec3 idleNow = idleMotion(variety) * vec3(1.0, 1.0 - along, 1.0 - reacting);
    float sway = (step.phase < 0.5 ? -1.0 : 1.0) * step.arc * along;
    float shift = (HIP_SHIFT * idleNow.y + HIP_SWAY * sway) * (1.0 - reacting);
    standAbout(p, n, part, onHead, idleNow, shift, SHOULDER_SLANT * (2.0 * fract(variety * 17.0) - 1.0));

    // The head tips back to look up, or ducks; the neck bends under it.
    float lookUp = max(idle.z * (1.0 - reacting), LOOK_AROUND * fract(variety * 53.0)) + 0.45 * react.x -
                   0.4 * max(react.y, react.z);
    vec2 nodded = turn(onHead ? lookUp * (part == HEAD ? smoothstep(NECK_LOW, NECK_TOP, p.y) : 1.0) : 0.0);
    turnAbout(p, n, NOD_CENTRE, vec2(1.0, 0.0), nodded);

    // Cringing sinks the hips: the legs shorten and the rest comes down.
    float crouch = CROUCH * react.z + 0.06 * react.y;
    p.y -= (part == LEFT_LEG || part == RIGHT_LEG ? min(p.y, LEFT_HIP.y) : LEFT_HIP.y) * crouch;

    fitBuild(p, n, part, onHead, build, step);
    faceTheWalk(p, n, facing);
}
