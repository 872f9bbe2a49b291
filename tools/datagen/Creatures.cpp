// The flying pig with its two wings, and the bystanders on the island.
#include "IslandLayout.h"
#include "Mesh.h"
#include "Models.h"
#include "Paint.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace datagen {
namespace {

using layout::modelFile;
using layout::ModelFile;
namespace game = layout::game;

constexpr float Pi = 3.14159265f;

// ---------------------------------------------------------------- the pig --
// The pig's picture is an atlas: one material keeps the whole pig in one mesh.
// The skin is painted over its whole half of the atlas, but the meshes read
// only its middle: the blurred small copies of the picture that a distant
// pig is drawn from would otherwise bleed the dark trotters into the skin.
// Across the skin (u) the body runs from the belly (0 and 1) over the back
// (0.5); along it (v) from the rump to the snout.
const UvRect PigSkinPaint{{0.0f, 0.0f}, {0.5f, 1.0f}};
const UvRect PigSkin{{0.05f, 0.05f}, {0.45f, 0.95f}};
// Legs, tail and the inside of the ears read one flank-coloured strip.
const UvRect PigFlank{{0.12f, 0.1f}, {0.16f, 0.6f}};
const UvRect PigSnout{{0.5f, 0.5f}, {1.0f, 1.0f}};
const UvRect PigDark{{0.5f, 0.0f}, {0.75f, 0.5f}};
const UvRect PigWhite{{0.75f, 0.0f}, {1.0f, 0.25f}};
// The ears: the back of the flap in the skin's pink, the inside darker.
const UvRect PigEar{{0.75f, 0.25f}, {0.875f, 0.5f}};
const UvRect PigEarInside{{0.875f, 0.25f}, {1.0f, 0.5f}};

Image paintPigTexture()
{
    Image img(256, 256);
    // Light and warm, since the side away from the sun gets only the sky's
    // dim ambient light: a deep pink would turn brown there.
    const glm::vec3 back = rgb(255, 178, 192), belly = rgb(255, 214, 206);
    img.paintUv(PigSkinPaint, [&](glm::vec2 l, glm::vec2) {
        // Rosier along the back, paler and warmer down to the belly.
        float up = 0.5f - 0.5f * std::cos(2 * Pi * (l.x - 0.05f) / 0.9f);
        glm::vec3 c = mixColour(belly, back, smoothstep(0.1f, 0.9f, up));
        // The snout's end of the body blushes a little.
        c = mixColour(c, rgb(255, 168, 184), 0.6f * smoothstep(0.82f, 0.95f, l.y));
        c = vary(c, l * glm::vec2(6, 12), 11u, 0.03f);
        // A few faint freckles of deeper pink on the back.
        float spots = smoothstep(0.6f, 0.78f, noise2(l.x * 20, l.y * 40, 12u)) * up;
        return mixColour(c, rgb(244, 150, 170), 0.35f * spots);
    });
    img.paintUv(PigSnout, [&](glm::vec2 l, glm::vec2) {
        // The disc: rosy, paler in the middle, a deeper ring round its rim
        // and two broad oval nostrils.
        float r = glm::length(l - glm::vec2(0.5f)) / 0.46f;
        glm::vec3 c = vary(rgb(255, 170, 186), l * 8.0f, 13u, 0.04f);
        c = mixColour(c, rgb(255, 196, 204), 0.5f * (1 - smoothstep(0.2f, 0.7f, r)));
        c = mixColour(c, rgb(226, 120, 146), smoothstep(0.8f, 0.97f, r));
        for (float side : {-1.0f, 1.0f}) {
            glm::vec2 d = (l - glm::vec2(0.5f + side * 0.15f, 0.5f)) / glm::vec2(0.085f, 0.14f);
            float k = glm::length(d);
            c = mixColour(c, rgb(120, 44, 66), 1.0f - smoothstep(0.8f, 1.1f, k));
        }
        return c;
    });
    img.paintUv(PigDark, [&](glm::vec2 l, glm::vec2) { return vary(rgb(60, 38, 44), l * 6.0f, 14u, 0.1f); });
    img.paintUv(PigWhite, [&](glm::vec2 l, glm::vec2) { return vary(rgb(250, 248, 246), l * 4.0f, 15u, 0.02f); });
    img.paintUv(PigEar, [&](glm::vec2 l, glm::vec2) { return vary(rgb(255, 176, 190), l * 5.0f, 16u, 0.03f); });
    img.paintUv(PigEarInside, [&](glm::vec2 l, glm::vec2) {
        // Deeper towards the middle and the root, with a paler rim.
        float middle = (1 - std::fabs(2 * l.x - 1)) * (1 - 0.5f * l.y);
        return vary(mixColour(rgb(240, 146, 166), rgb(206, 96, 126), middle), l * 5.0f, 17u, 0.04f);
    });
    return img;
}

// The pig is shaped as one smooth form: the distance fields of rounded parts
// (rump, belly, chest, head, jowls, snout, haunches and shoulders) melted
// together with a smooth minimum, so the parts flow into each other instead
// of meeting in creases. Level body frame, file units, snout towards +z; the
// whole pig is then pitched nose up and moved so that the wing roots lie on
// the z axis (see pigPlace).
struct PigPart {
    glm::vec3 centre, radii;
};
// The snout is a short, broad button on the face: a flat oval disc standing
// only a little proud of the cheeks, so from above and behind it reads as a
// round nose and not as a trunk.
constexpr float SnoutLift = 0.3f; // radians above the body's axis
constexpr float SnoutRadius = 0.47f;
const glm::vec2 SnoutOval(1.15f, 0.9f); // wider than high
const glm::vec3 HeadCentre(0, 0.75f, 2.55f);
const glm::vec3 SnoutAxis(0, std::sin(SnoutLift), std::cos(SnoutLift));
const glm::vec3 SnoutUp = glm::cross(SnoutAxis, glm::vec3(1, 0, 0));
constexpr float SnoutLength = 1.32f;
const glm::vec3 SnoutEnd = HeadCentre + SnoutLength * SnoutAxis;

const PigPart PigParts[] = {
    {{0, 0.0f, -1.7f}, {1.4f, 1.35f, 1.4f}},                         // rump
    {{0, -0.1f, -0.1f}, {1.5f, 1.45f, 1.6f}},                        // belly
    {{0, 0.1f, 1.25f}, {1.4f, 1.38f, 1.3f}},                         // chest
    {HeadCentre, {1.15f, 1.08f, 1.05f}},                             // head
    {HeadCentre + glm::vec3(0, -0.4f, 0.25f), {1.15f, 0.78f, 0.9f}}, // jowls
    // Broad hams low at the sides of the rump: from behind the pig is wider
    // at the bottom than at the top, a backside rather than an egg.
    {{0.88f, -0.8f, -1.8f}, {0.78f, 0.88f, 0.95f}}, // haunches
    {{-0.88f, -0.8f, -1.8f}, {0.78f, 0.88f, 0.95f}},
    {{0.72f, -0.7f, 1.35f}, {0.55f, 0.75f, 0.65f}}, // shoulders
    {{-0.72f, -0.7f, 1.35f}, {0.55f, 0.75f, 0.65f}},
};

float ellipsoidDistance(glm::vec3 p, const PigPart& part)
{
    glm::vec3 q = p - part.centre;
    float k0 = glm::length(q / part.radii), k1 = glm::length(q / (part.radii * part.radii));
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(part.radii.x, std::min(part.radii.y, part.radii.z));
}

float smoothMin(float a, float b, float k)
{
    float h = std::max(k - std::fabs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// Negative inside the pig's body.
float pigField(glm::vec3 p)
{
    // The back is a little flattened: above the middle of the body, behind
    // the head, heights count for more, so the top is broad and low.
    glm::vec3 b = p;
    float flat = 0.2f * smoothstep(0.2f, 1.3f, p.y) * (1 - smoothstep(1.4f, 2.2f, p.z));
    b.y *= 1 + flat;
    float d = 1e9f;
    for (const PigPart& part : PigParts) d = smoothMin(d, ellipsoidDistance(b, part), 0.9f);
    // The snout: a short oval cylinder out of the face, ending flat. A
    // tighter blend than the body's keeps its rim a crisp disc.
    glm::vec3 q = p - HeadCentre;
    float along = glm::dot(q, SnoutAxis);
    glm::vec3 off = q - along * SnoutAxis;
    float across = glm::length(glm::vec2(off.x, glm::dot(off, SnoutUp)) / SnoutOval) - SnoutRadius;
    float ends = std::max(0.5f - along, along - SnoutLength);
    float snout = std::min(std::max(across, ends), 0.0f) + glm::length(glm::max(glm::vec2(across, ends), 0.0f));
    return smoothMin(d, snout, 0.3f);
}

// Where a ray from inside the body leaves it.
glm::vec3 pigSurface(glm::vec3 from, glm::vec3 dir)
{
    float lo = 0, hi = 0;
    while (hi < 5 && pigField(from + dir * hi) < 0) lo = hi, hi += 0.05f;
    for (int i = 0; i < 16; ++i) {
        float mid = 0.5f * (lo + hi);
        (pigField(from + dir * mid) < 0 ? lo : hi) = mid;
    }
    return from + dir * hi;
}

// The line through the middle of the body from the rump to the snout's end,
// bending up through the neck: the skin is found along rays square to it.
glm::vec3 pigSpine(float t)
{
    const glm::vec3 p[] = {{0, 0.0f, -1.7f}, {0, -0.05f, -0.1f}, {0, 0.15f, 1.25f}, HeadCentre, SnoutEnd};
    const int last = 4;
    float x = std::clamp(t, 0.0f, 1.0f) * last;
    int i = std::min(static_cast<int>(x), last - 1);
    float f = x - i;
    glm::vec3 a = p[std::max(i - 1, 0)], b = p[i], c = p[i + 1], d = p[std::min(i + 2, last)];
    if (i == 0) a = b - (c - b);
    if (i + 1 == last) d = c + (c - b);
    return 0.5f *
        ((2.0f * b) + (c - a) * f + (2.0f * a - 5.0f * b + 4.0f * c - d) * f * f +
         (3.0f * b - a - 3.0f * c + d) * f * f * f);
}

// Level body frame to the file's: nose up by PigPitch, and the point between
// the shoulders where the wings are rooted moved onto the z axis.
constexpr float PigPitch = 0.15f;
const glm::vec3 WingRootInBody(0, 0.95f, 0.75f);
glm::mat4 pigPlace()
{
    glm::mat4 pitch = glm::rotate(glm::mat4(1), -PigPitch, glm::vec3(1, 0, 0));
    glm::vec3 root = glm::vec3(pitch * glm::vec4(WingRootInBody, 1));
    return glm::translate(glm::mat4(1), glm::vec3(0, -root.y, 0)) * pitch;
}

// The body's skin with the head and snout, one closed surface: rings square
// to the spine, a round cap over the rump, open at the snout's flat end.
// Level body frame.
Mesh pigSkin()
{
    const int around = 18, rumpRings = 6, rings = 28;
    const float spineStart = 0.0f;
    Mesh skin = surface(
        around, rings,
        [&](float u, float v) {
            float a = 2 * Pi * u;
            int j = static_cast<int>(std::lround(v * rings));
            float t = j <= rumpRings ? spineStart
                                     : spineStart + (1 - spineStart) * (j - rumpRings) / float(rings - rumpRings);
            if (j == rings) t = 0.9995f;
            glm::vec3 o = pigSpine(t);
            glm::vec3 ahead = glm::normalize(pigSpine(std::min(t + 0.01f, 1.0f)) - pigSpine(std::max(t - 0.01f, 0.0f)));
            glm::vec3 side(1, 0, 0), up = glm::cross(ahead, side);
            // Round the belly side to the back (u = 0.5) and down again.
            glm::vec3 out = -std::cos(a) * up + std::sin(a) * side;
            if (j < rumpRings) {
                float b = 0.5f * Pi * j / rumpRings;
                out = glm::normalize(std::sin(b) * out - std::cos(b) * ahead);
            }
            return pigSurface(o, out);
        },
        PigSkin, true);
    return skin;
}

// The snout's flat end, with the nostrils painted on. Rim: the skin's last ring.
Mesh pigSnoutDisc(const Mesh& skin, int around)
{
    Mesh disc;
    size_t first = skin.vertices.size() - static_cast<size_t>(around + 1);
    uint32_t middle = disc.addVertex(SnoutEnd, PigSnout.at(0.5f, 0.5f));
    for (int i = 0; i < around; ++i) {
        glm::vec3 p = skin.vertices[first + static_cast<size_t>(i)].position;
        glm::vec3 d = p - SnoutEnd;
        glm::vec2 flat(d.x, glm::dot(d, SnoutUp));
        flat = flat / std::max(glm::length(flat), 1e-4f);
        disc.addVertex(p, PigSnout.at(0.5f + 0.46f * flat.x, 0.5f + 0.46f * flat.y));
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(around); ++i) disc.addTriangle(middle, 1 + i, 1 + (i + 1) % around);
    disc.computeNormals(false);
    return disc;
}

// A leg folded under the belly as a flier holds it: a thick upper leg grown
// out of the haunch or shoulder, a shin folded back and a dark trotter.
Mesh pigLeg(glm::vec3 hip, glm::vec3 knee, glm::vec3 foot, float thick)
{
    auto bend = [=](float t) {
        // A smooth quadratic bent towards the knee.
        return (1 - t) * (1 - t) * hip + 2 * (1 - t) * t * knee + t * t * foot;
    };
    Mesh leg = tube(
        bend, [=](float t) { return thick * (1.0f - 0.3f * t); }, 7, 4, PigFlank, false);
    glm::vec3 toward = glm::normalize(foot - knee);
    leg.append(tube([=](float t) { return foot + toward * (0.32f * t); },
                    [=](float t) { return thick * (0.72f - 0.15f * t); }, 7, 1, PigDark, true));
    return leg;
}

Mesh pigLegs()
{
    Mesh legs;
    for (float side : {-1.0f, 1.0f}) {
        // Front legs fold back under the chest, hind legs reach forward
        // under the belly, as a jumping pig's do.
        // under the belly, as a jumping pig's do. The hind trotters hang low
        // enough to peek out under the hams from behind.
        legs.append(
            pigLeg({side * 0.78f, -0.9f, 1.35f}, {side * 0.92f, -1.6f, 1.05f}, {side * 0.72f, -1.65f, 0.2f}, 0.42f));
        legs.append(
            pigLeg({side * 0.9f, -1.05f, -1.8f}, {side * 1.0f, -1.5f, -1.85f}, {side * 0.8f, -1.74f, -1.55f}, 0.46f));
    }
    return legs;
}

// A corkscrew tail: a short stalk out of the top of the rump, then two and a
// half turns like a spring about an axis leaning up and back, so the chase
// camera behind the pig sees the loops from the side, a springy curl standing
// off the rump rather than a flat spiral.
// It thins to its tip.
Mesh pigTail()
{
    const glm::vec3 out = glm::normalize(glm::vec3(0, 0.5f, -1));
    const glm::vec3 root = pigSurface(glm::vec3(0, 0, -1.7f), out) - 0.15f * out;
    const glm::vec3 axis = glm::normalize(glm::vec3(0.15f, 0.75f, -0.65f));
    const glm::vec3 across = glm::normalize(glm::cross(axis, glm::vec3(1, 0, 0))), other = glm::cross(axis, across);
    const float stalk = 0.2f;
    return tube(
        [=](float t) {
            if (t < stalk) return root + out * (0.55f * t / stalk);
            float c = (t - stalk) / (1 - stalk);
            float a = 5.0f * Pi * c;
            float r = 0.2f * (1.0f - 0.2f * c);
            // The coil starts where the stalk ends: on its circle's far side.
            glm::vec3 centre = root + out * 0.55f - 0.2f * across + axis * (0.85f * c);
            return centre + r * (std::cos(a) * across + std::sin(a) * other);
        },
        [](float t) { return 0.15f - 0.07f * t; }, 6, 26, PigFlank, true);
}

// An ear: a soft triangular flap set high on the side of the head, rising a
// little and then flopping forward and outward over the brow, its tip
// drooping; cupped, pink on the back and darker inside. The flap's back
// (what the camera above and behind sees) is the front of the mesh.
Mesh pigEar(float side)
{
    // The root sits a little inside the skin, so that no gap under it shows
    // the ear's dark inside as dots along the crown from behind.
    const glm::vec3 baseIn = HeadCentre + glm::vec3(side * 0.18f, 0.9f, -0.25f);
    const glm::vec3 baseOut = HeadCentre + glm::vec3(side * 0.94f, 0.62f, -0.05f);
    const glm::vec3 bend = HeadCentre + glm::vec3(side * 0.95f, 1.75f, 0.35f);
    const glm::vec3 tip = HeadCentre + glm::vec3(side * 1.6f, 0.1f, 1.0f);
    const glm::vec3 mid = 0.5f * (baseIn + baseOut), half = 0.5f * (baseOut - baseIn);
    const glm::vec3 backward = glm::normalize(glm::vec3(0, 0.8f, -0.5f));
    const UvRect back{PigEar.lo + glm::vec2(0.01f), PigEar.hi - glm::vec2(0.01f)};
    Mesh ear = surface(
        4, 6,
        [&](float u, float v) {
            glm::vec3 line = (1 - v) * (1 - v) * mid + 2 * (1 - v) * v * bend + v * v * tip;
            glm::vec3 ahead = glm::normalize((1 - v) * (bend - mid) + v * (tip - bend));
            glm::vec3 across = half - glm::dot(half, ahead) * ahead;
            across *= glm::length(half) / glm::length(across);
            // Broad at the root, narrowing to a soft, blunt tip; the middle
            // bulges to the back.
            float w = std::sqrt(1 - v * v) * (1 - 0.5f * v) + 0.16f * v;
            float x = 2 * u - 1;
            return line + across * (x * w) + backward * (0.28f * (1 - x * x) * w);
        },
        back);
    ear.computeNormals(true);
    glm::vec3 facing(0);
    for (const Vertex& v : ear.vertices) facing += v.normal;
    if (glm::dot(facing, backward) < 0) {
        for (glm::uvec3& t : ear.triangles) std::swap(t.y, t.z);
        ear.computeNormals(true);
    }
    const size_t backCount = ear.vertices.size();
    ear.addBackFaces(0.04f);
    for (size_t i = backCount; i < ear.vertices.size(); ++i) ear.vertices[i].uv.x += PigEarInside.lo.x - PigEar.lo.x;
    return ear;
}

// Eyes and ears on the head, placed on its skin.
Mesh pigFace()
{
    Mesh face;
    for (float side : {-1.0f, 1.0f}) {
        // Eyes: a dark bead with a white glint, set into the skin above the snout.
        glm::vec3 eye = pigSurface(HeadCentre, glm::normalize(glm::vec3(side * 0.62f, 0.3f, 0.72f)));
        glm::vec3 out = glm::normalize(eye - HeadCentre);
        face.append(ellipsoid(eye - 0.06f * out, {0.17f, 0.2f, 0.17f}, 6, 4, PigDark));
        face.append(
            ellipsoid(eye + 0.06f * out + glm::vec3(side * -0.02f, 0.07f, 0.02f), glm::vec3(0.05f), 4, 2, PigWhite));

        face.append(pigEar(side));
    }
    return face;
}

Mesh pigBody()
{
    const int around = 18;
    Mesh skin = pigSkin();
    Mesh pig = pigFace();
    pig.append(pigTail());
    pig.append(pigLegs());
    pig.append(pigSnoutDisc(skin, around));
    skin.computeNormals(true);
    pig.append(skin);
    pig.transform(pigPlace());
    // Every normal leans a little towards the sky: the side turned from the
    // sun then still catches some of it, and a backlit pig stays pink
    // instead of going brown in the shader's dim ambient light.
    for (Vertex& v : pig.vertices)
        if (v.normal != glm::vec3(0)) v.normal = glm::normalize(v.normal + glm::vec3(0, 0.45f, 0));
    return pig;
}

// The left wing, in the file's frame (the left wing is on +x): a short
// rounded arm from the root in the back out to the hand, covered in rows of
// small covert feathers, and a fan of long flight feathers that grow from
// under its trailing half: the inner ones lie back along the body, the outer
// ones spread out past the hand like fingers, with open notches between their
// tips. Along the span s (0 at the root, 1 where the longest feather ends)
// the bone line rises from the root in a gentle arch and lifts again at the
// tip. The root lies on the z axis, the line the game rocks the wing about,
// so the beat turns it about its own shoulder and the root stays hidden in
// the back.
constexpr float WingSpan = 6.5f;
constexpr float WingRootX = 0.3f;
constexpr float ArmReach = 0.66f; // the hand, as a share of the span
glm::vec3 wingBone(float s)
{
    glm::vec3 root = glm::vec3(pigPlace() * glm::vec4(WingRootInBody, 1));
    return glm::vec3(WingRootX + WingSpan * s, -0.1f + 1.9f * smoothstep(0.0f, 0.6f, s) + 0.35f * s * s * s, root.z);
}

// The arm's section at a (0 at the root, 1 at the rounded hand) and at
// chord c (0 at the leading edge, 1 at the trailing edge), on its middle
// surface; `side` moves it to the top (1) or the bottom (-1) skin. The
// section is cambered and turned trailing edge down, so the chase camera,
// level with the root, sees the top of the coverts.
glm::vec3 armPoint(float a, float c, float side)
{
    glm::vec3 bone = wingBone(ArmReach * a);
    // Round the hand: the section shrinks to a point at its end.
    float end = a <= 0.7f ? 1.0f : std::sqrt(std::max(0.0f, 1.0f - (a - 0.7f) * (a - 0.7f) / 0.09f));
    float lead = (0.75f - 0.3f * a) * end, trail = (-0.95f + 0.45f * a) * end;
    float z = lead + (trail - lead) * c;
    float thickness = (0.3f * (1.2f - 1.05f * c) * (1 - 0.5f * a) + 0.04f) * end;
    float y = 0.22f * std::sin(Pi * c) * (1 - 0.6f * a) * end + side * thickness;
    float twist = -0.75f * smoothstep(0.0f, 0.6f, a);
    float co = std::cos(twist), si = std::sin(twist);
    return bone + glm::vec3(0, y * co - z * si, z * co + y * si);
}

// A point on the arm's closed skin: u runs round the section from the
// trailing edge over the top, the leading edge and back under it.
glm::vec3 armSkin(float u, float a)
{
    float theta = 2 * Pi * u;
    float c = 0.5f + 0.5f * std::cos(theta); // 1 at the trailing edge
    glm::vec3 mid = armPoint(a, c, 0.0f), top = armPoint(a, c, 1.0f);
    return mid + (top - mid) * std::sin(theta);
}

// Closes the arm's root section (its first `around` vertices) with a flat cap
// facing the body (-x): a strip across the section, pairing each point on the
// top with the one below it.
Mesh wingRootCap(const Mesh& wing, int around)
{
    Mesh cap;
    for (int i = 0; i < around; ++i) {
        const Vertex& v = wing.vertices[static_cast<size_t>(i)];
        cap.addVertex(v.position, v.uv);
    }
    const uint32_t n = static_cast<uint32_t>(around), half = n / 2;
    cap.addTriangle(0, n - 1, 1);
    for (uint32_t i = 1; i + 1 < half; ++i) cap.addQuad(n - i, n - i - 1, i + 1, i);
    cap.addTriangle(half - 1, half + 1, half);
    return cap;
}

// One long flight feather: where it grows from under the arm (its share of
// the arm, a), which way it points (turned from straight back towards the
// tip, and pitched down), its length and width. Inner feathers first.
struct Feather {
    float a, turn, pitch, length, width;
};
const Feather FlightFeathers[] = {
    // The secondaries, lying back; the innermost lie flattest, since the
    // root must stay the wing's lowest point: the beat dips the rest.
    {0.24f, 0.1f, 0.1f, 1.6f, 0.85f},    //
    {0.38f, 0.17f, 0.28f, 1.7f, 0.85f},  //
    {0.52f, 0.25f, 0.4f, 1.8f, 0.82f},   //
    {0.66f, 0.35f, 0.45f, 1.95f, 0.78f}, //
    // The primaries, fanned out past the hand.
    {0.78f, 0.5f, 0.36f, 2.15f, 0.72f},  //
    {0.86f, 0.7f, 0.27f, 2.35f, 0.68f},  //
    {0.91f, 0.9f, 0.18f, 2.45f, 0.64f},  //
    {0.95f, 1.1f, 0.1f, 2.45f, 0.6f},    //
    {0.97f, 1.3f, 0.03f, 2.35f, 0.56f},  //
    {0.98f, 1.5f, -0.03f, 2.15f, 0.52f}, //
};
constexpr int FeatherLooks = 4; // the picture holds this many feathers side by side

// A feather as a thin closed blade: a flat diamond section (its edges at
// u = 0 and 0.5, the shaft on top at 0.25) that comes to a point at the base,
// hidden under the arm, and a rounded point at the tip, which curls down.
Mesh flightFeather(const Feather& f, int index, const UvRect& look)
{
    glm::vec3 root = armPoint(f.a, 0.62f, -0.4f);
    root.y += 0.02f * static_cast<float>(index); // each one over the one before it
    glm::vec3 along(std::sin(f.turn) * std::cos(f.pitch), -std::sin(f.pitch), -std::cos(f.turn) * std::cos(f.pitch));
    glm::vec3 flatAcross = glm::normalize(glm::cross(along, glm::vec3(0, 1, 0)));
    glm::vec3 flatUp = glm::cross(flatAcross, along);
    // The feathers that point out along the span roll their trailing edge
    // down, so the chase camera behind sees their tops, not their edges.
    float roll = 0.7f * std::sin(f.turn), cr = std::cos(roll), sr = std::sin(roll);
    glm::vec3 across = flatAcross * cr + flatUp * sr, up = flatUp * cr - flatAcross * sr;
    // Rows along the feather: broad and flat at its base under the arm, more
    // rows towards the rounded tip, which curls down. The picture's v follows
    // the length.
    const float at[] = {0.0f, 0.5f, 0.8f, 0.93f, 1.0f}, wide[] = {0.8f, 1.0f, 0.92f, 0.65f, 0.0f},
                thick[] = {0.0f, 1.0f, 0.9f, 0.6f, 0.0f};
    // Across the section: the edges and the shaft, exactly, so that the two
    // sheets meet along the edges and at the flat base.
    const float across3[] = {1.0f, 0.0f, -1.0f}, rise3[] = {0.0f, 1.0f, 0.0f};
    // The top and the bottom sheet share no vertices, so each keeps its own
    // flat shading.
    Mesh feather;
    for (int sheet = 0; sheet < 2; ++sheet) {
        const float half = 0.5f * (look.lo.x + look.hi.x), flip = sheet == 0 ? 1.0f : -1.0f;
        const UvRect uv = sheet == 0 ? UvRect{look.lo, {half, look.hi.y}} : UvRect{{half, look.lo.y}, look.hi};
        Mesh side = surface(
            2, 4,
            [&](float u, float v) {
                int row = static_cast<int>(std::lround(v * 4)), k = static_cast<int>(std::lround(u * 2));
                float t = at[row], w = 0.5f * f.width * wide[row];
                float curl = -0.28f * t * t * f.length / 2.5f;
                return root + along * (f.length * t) + across * (w * flip * across3[k]) +
                    up * (curl + 0.05f * thick[row] * flip * rise3[k]);
            },
            uv);
        for (size_t i = 0; i < side.vertices.size(); ++i)
            side.vertices[i].uv.y = look.lo.y + (look.hi.y - look.lo.y) * at[i / 3];
        // u runs round the section from the outer edge over the top and on
        // under it: turn the triangles to face out.
        for (glm::uvec3& t : side.triangles) std::swap(t.y, t.z);
        feather.append(side);
    }
    return feather;
}

// The wing on the pig's left (+x), in the file's frame. It is drawn at the
// top of its beat: the vertex shaders bend it down from here as it beats
// (common/wing_flex.glsl), and find its vertices by their texture u, which
// lies WingMark whole repeats to the left of the picture's. The arm reads
// the left half of the picture, the feathers the right half.
constexpr float WingMark = -8.0f;
Mesh leftWing()
{
    const int around = 6, spans = 10;
    Mesh arm = surface(
        around, spans, [&](float u, float a) { return armSkin(u, a); },
        UvRect{{WingMark + 0.01f, 0.02f}, {WingMark + 0.49f, 0.98f}}, true);
    std::vector<Mesh> parts{arm, wingRootCap(arm, around)};
    for (const Feather& f : FlightFeathers) {
        int index = static_cast<int>(parts.size()) - 2;
        float left = WingMark + 0.5f + 0.5f * static_cast<float>(index % FeatherLooks) / FeatherLooks;
        UvRect look{{left + 0.01f, 0.02f}, {left + 0.5f / FeatherLooks - 0.01f, 0.98f}};
        parts.push_back(flightFeather(f, index, look));
    }
    // The longest feather's tip ends the span exactly where the shaders
    // expect it; the root stays put.
    float reach = 0;
    for (const Mesh& part : parts) reach = std::max(reach, part.boundsMax().x);
    Mesh wing;
    for (size_t i = 0; i < parts.size(); ++i) {
        for (Vertex& v : parts[i].vertices)
            v.position.x = WingRootX + (v.position.x - WingRootX) * WingSpan / (reach - WingRootX);
        // Not welded: the arm's trailing edge and the feathers' edges stay
        // sharp creases.
        parts[i].computeNormals(false);
        wing.append(parts[i]);
    }
    // Normals lean up a little, as on the body: feathers scatter the light,
    // so the underside stays a soft grey rather than the dark of a shell.
    for (Vertex& v : wing.vertices)
        if (v.normal != glm::vec3(0)) v.normal = glm::normalize(v.normal + glm::vec3(0, 0.2f, 0));
    return wing;
}

// The feathers are a warm off-white, shaded a soft grey-blue where one
// feather tucks under the next.
const glm::vec3 FeatherWhite = rgb(206, 193, 170), FeatherShade = rgb(126, 136, 166);

// The arm (the picture's left half): rows of covert feathers, small ones
// over the leading edge and larger ones towards the trailing edge, staggered
// row to row; each scallop lit along its rounded edge, with the shade of the
// next row under it. l.x runs round the section from the trailing edge over
// the top and back under it, l.y from the shoulder to the hand.
glm::vec3 paintCoverts(glm::vec2 l)
{
    float chord = 0.5f + 0.5f * std::cos(2 * Pi * l.x); // 1 at the trailing edge
    glm::vec3 white = vary(FeatherWhite, l * glm::vec2(4, 8), 21u, 0.03f);
    // Three rows at the trailing edge, getting smaller towards the front.
    float depth = std::pow(chord, 0.8f) * 4.0f;
    int r = static_cast<int>(depth);
    float across = l.y * (7.0f + 3.0f * static_cast<float>(4 - r)) + 0.5f * static_cast<float>(r);
    int k = static_cast<int>(across);
    float fx = across - static_cast<float>(k) - 0.5f;
    float scallop = (depth - static_cast<float>(r)) - (0.75f - 1.4f * fx * fx);
    // Along the leading edge, the wing's top edge against the sky from
    // behind, the small coverts lie close as soft down: rows of scallops
    // there would read as a zigzag along the edge, so they fade out into a
    // smooth band that darkens a little towards the front.
    const float down = 1 - smoothstep(0.15f, 0.65f, chord);
    float tone = (1 - down) * static_cast<float>(hash32(k, r, 0, 23u) & 255u) / 255.0f;
    glm::vec3 c = mixColour(white, rgb(198, 186, 164), tone);
    // Past the scallop's edge lies the next row, in the soft shade of this one.
    const float shade = scallop > 0 ? 0.6f * (1 - smoothstep(-0.05f, 0.5f, scallop))
                                    : 0.2f * smoothstep(-0.5f, 0.0f, scallop) * std::fabs(fx) * 2;
    c = mixColour(c, FeatherShade, (1 - down) * shade + 0.12f * down * (1 - chord / 0.65f));
    // The underside, which the sun does not reach, a little greyer.
    float under = smoothstep(0.5f, 0.7f, l.x);
    return mixColour(c, rgb(204, 202, 208), 0.5f * under);
}

// One long flight feather (a column of the picture's right half): l.x runs
// round its flat section (edges at 0 and 0.5, the shaft on top at 0.25), l.y
// from the base to the tip. Its outer vane lies under the next feather, in
// the shade; the edges and the root are grey-blue, the tip a little greyer.
glm::vec3 paintFlightFeather(glm::vec2 l, int look)
{
    float c = std::cos(2 * Pi * l.x);
    float across = std::fabs(c); // 0 at the shaft, 1 at the edges
    float tone = static_cast<float>(look) / (FeatherLooks - 1);
    glm::vec3 white = mixColour(FeatherWhite, rgb(198, 194, 186), tone);
    glm::vec3 col = vary(white, l * glm::vec2(3, 12), 24u, 0.03f);
    // Fine barbs slanting out from the shaft towards the tip.
    float barbs = std::fabs(std::fmod(l.y * 30.0f - across * 3.0f + 8.0f, 1.0f) - 0.5f);
    col *= 0.96f + 0.04f * barbs;
    if (c > 0) col = mixColour(col, FeatherShade, 0.4f * smoothstep(0.15f, 0.8f, across));
    col = mixColour(col, FeatherShade, 0.6f * smoothstep(0.72f, 0.98f, across));
    col = mixColour(col, FeatherShade, 0.6f * (1 - smoothstep(0.15f, 0.45f, l.y)));
    col = mixColour(col, rgb(166, 172, 194), 0.55f * smoothstep(0.7f, 0.95f, l.y));
    // The shaft: a thin warm line down the middle, fading out at the tip.
    float shaft = (1 - smoothstep(0.04f, 0.1f, across)) * (1 - smoothstep(0.8f, 1.0f, l.y));
    return mixColour(col, rgb(176, 160, 138), 0.6f * shaft);
}

Image paintWingTexture()
{
    Image img(256, 256);
    img.paintUv({{0.0f, 0.0f}, {0.5f, 1.0f}}, [](glm::vec2 l, glm::vec2) { return paintCoverts(l); });
    for (int look = 0; look < FeatherLooks; ++look) {
        float left = 0.5f + 0.5f * static_cast<float>(look) / FeatherLooks;
        img.paintUv({{left, 0.0f}, {left + 0.5f / FeatherLooks, 1.0f}},
                    [look](glm::vec2 l, glm::vec2) { return paintFlightFeather(l, look); });
    }
    return img;
}

// ------------------------------------------------------------- the people --
const UvRect Shirt{{0.0f, 0.5f}, {0.5f, 1.0f}};
const UvRect Shorts{{0.5f, 0.5f}, {0.75f, 1.0f}};
const UvRect Skin{{0.75f, 0.5f}, {1.0f, 1.0f}};
const UvRect Face{{0.0f, 0.0f}, {0.5f, 0.5f}};
const UvRect Hair{{0.5f, 0.0f}, {0.75f, 0.5f}};
const UvRect Shoes{{0.75f, 0.0f}, {1.0f, 0.25f}};
const UvRect Straw{{0.75f, 0.25f}, {1.0f, 0.5f}};
// Every part of the person reads its texels a whole number of repeats to the
// right (the texture wraps), so the lit shader can tell the person from every
// other model and each material apart: shirt, shorts, skin, hair and hat are
// coloured per person there, the shoes keep the picture's colour.
// Shadow.frag knows these bands; no other model's coordinates come near them.
UvRect outfitBand(const UvRect& rect, float band)
{
    return {rect.lo + glm::vec2(band, 0), rect.hi + glm::vec2(band, 0)};
}
const UvRect ShirtWorn = outfitBand(Shirt, 64.0f);
const UvRect ShortsWorn = outfitBand(Shorts, 128.0f);
const UvRect SkinWorn = outfitBand(Skin, 192.0f);
const UvRect FaceWorn = outfitBand(Face, 192.0f);
const UvRect HairWorn = outfitBand(Hair, 256.0f);
const UvRect HatWorn = outfitBand(Straw, 320.0f);
const UvRect ShoesWorn = outfitBand(Shoes, 384.0f);

// The parts the vertex shaders move or leave out: a part's number, doubled,
// is added to the texture v (the picture repeats, so it looks the same; two
// per part keeps a rect's top edge at v = 1 inside its own part). Shadow.vert
// and Depth.vert know these numbers and the joints below.
enum class PersonPart {
    Torso,
    Head,
    LeftLeg,
    RightLeg,
    LeftArm,
    RightArm,
    ShortHair,
    LongHair,
    Ponytail,
    Hat,
    Dress,
    Sunglasses
};

Mesh asPart(Mesh m, PersonPart part)
{
    for (Vertex& v : m.vertices) v.uv.y += 2.0f * static_cast<float>(part);
    return m;
}

Image paintPersonTexture()
{
    Image img(256, 256);
    const glm::vec3 skinTone = rgb(236, 188, 152);
    img.paintUv(Shirt, [](glm::vec2 l, glm::vec2) {
        // A loud holiday shirt: orange-red with pale flowers.
        glm::vec3 c = vary(rgb(232, 72, 44), l * 6.0f, 31u, 0.05f);
        glm::vec2 cell = l * 5.0f;
        glm::vec2 centre = glm::floor(cell) + 0.5f;
        float jitterX = (hash32(static_cast<int>(centre.x), static_cast<int>(centre.y), 0, 32u) & 255u) / 255.0f - 0.5f;
        glm::vec2 d = cell - centre - glm::vec2(0.25f * jitterX, 0);
        float a = std::atan2(d.y, d.x), r = glm::length(d);
        float petal = 0.26f + 0.1f * std::cos(5 * a);
        c = mixColour(c, rgb(255, 236, 140), 1 - smoothstep(petal - 0.03f, petal + 0.03f, r));
        c = mixColour(c, rgb(240, 140, 40), 1 - smoothstep(0.06f, 0.09f, r));
        return c;
    });
    img.paintUv(Shorts, [](glm::vec2 l, glm::vec2) {
        glm::vec3 c = vary(rgb(52, 92, 170), l * glm::vec2(4, 16), 33u, 0.08f);
        return c * (0.95f + 0.05f * std::sin(l.x * 90.0f + l.y * 30.0f));
    });
    img.paintUv(Skin, [&](glm::vec2 l, glm::vec2) { return vary(skinTone, l * 5.0f, 34u, 0.03f); });
    // Hair is pale grey strands: the shader multiplies in each person's colour.
    img.paintUv(Hair, [&](glm::vec2 l, glm::vec2) {
        float strands = 0.5f + 0.5f * fbm2(l.x * 60.0f, l.y * 4.0f, 35u, 3);
        return glm::vec3(0.72f + 0.28f * strands);
    });
    img.paintUv(Shoes, [](glm::vec2 l, glm::vec2) { return vary(rgb(60, 52, 50), l * 4.0f, 36u, 0.06f); });
    // A woven sun hat, pale so the shader can tint it, with a dark ribbon
    // round the crown (the hat's v runs from under the brim to the crown's top).
    img.paintUv(Straw, [](glm::vec2 l, glm::vec2) {
        float weave = 0.5f + 0.25f * std::sin(l.x * 150.0f) * std::sin(l.y * 90.0f);
        glm::vec3 c = vary(rgb(236, 222, 180), l * glm::vec2(8, 8), 38u, 0.05f) * (0.9f + 0.14f * weave);
        float ribbon = smoothstep(0.51f, 0.53f, l.y) * (1 - smoothstep(0.6f, 0.62f, l.y));
        return mixColour(c, rgb(70, 60, 56), ribbon);
    });
    img.paintUv(Face, [&](glm::vec2 l, glm::vec2) {
        // l.x runs around the head with the face at 0.5; l.y from chin pole to
        // crown. The hair is its own part, so the scalp is skin.
        glm::vec3 c = vary(skinTone, l * 5.0f, 37u, 0.03f);
        for (float side : {-1.0f, 1.0f}) {
            glm::vec2 d = (l - glm::vec2(0.5f + side * 0.065f, 0.6f)) / glm::vec2(0.022f, 0.045f);
            c = mixColour(c, rgb(30, 24, 22), 1 - smoothstep(0.8f, 1.1f, glm::length(d)));
        }
        // A smile.
        glm::vec2 m = l - glm::vec2(0.5f, 0.47f);
        float smile = std::fabs(glm::length(m / glm::vec2(1.0f, 1.6f)) - 0.06f);
        if (m.y < -0.01f) c = mixColour(c, rgb(150, 60, 60), 1 - smoothstep(0.006f, 0.012f, smile));
        return c;
    });
    return img;
}

// A shoe round the foot of the leg at x: a flat sole rounder and a little
// wider at the toe, domed over the toes and rising to the ankle at the back,
// so from above it reads as a foot and not as a brick. Metres, facing +z.
Mesh personShoe(float x)
{
    constexpr float Middle = 0.05f, HalfLength = 0.125f;
    Mesh shoe = surface(
        8, 3,
        [&](float u, float v) {
            float lon = -Pi + 2 * Pi * u;
            float toe = std::cos(lon);
            glm::vec2 rim((0.05f + 0.008f * toe) * std::sin(lon), Middle + HalfLength * toe);
            if (v <= 0) return glm::vec3(x, 0.0f, Middle);
            if (v >= 1) return glm::vec3(x, 0.1f, Middle - 0.035f);
            if (v < 0.5f) return glm::vec3(x + rim.x, 0.0f, rim.y);
            glm::vec2 in = (rim - glm::vec2(0, Middle)) * 0.88f + glm::vec2(0, Middle);
            return glm::vec3(x + in.x, 0.075f - 0.02f * toe, in.y);
        },
        ShoesWorn, true);
    shoe.computeNormals(false);
    return shoe;
}

// A leg in shorts, with its shoe; `side` is +1 for the person's left (+x).
// Metres, feet at y = 0, facing +z. The hip joint is at (side * 0.11, 0.92).
Mesh personLeg(float side)
{
    Mesh p;
    float x = side * 0.11f;
    p.append(personShoe(x));
    p.append(tube([&](float t) { return glm::vec3(x, 0.06f + 0.46f * t, 0.0f); },
                  [](float t) { return 0.06f + 0.02f * t; }, 6, 2, SkinWorn, false));
    p.append(tube([&](float t) { return glm::vec3(x * (1 - 0.1f * t), 0.5f + 0.42f * t, 0.0f); },
                  [](float t) { return 0.1f + 0.025f * t; }, 8, 1, ShortsWorn, true));
    return asPart(p, side > 0 ? PersonPart::LeftLeg : PersonPart::RightLeg);
}

// A relaxed hand hanging on from the wrist: a flat palm, its fingers together
// and curled a little towards the palm, the palm a little cupped, and a thumb
// at the front. Built along the forearm's line `down` from the wrist; the
// palm faces the body (-x on the left, `side` +1).
Mesh personHand(glm::vec3 wrist, glm::vec3 down, float side)
{
    // Across the hand: its length (from the wrist, up is +), thickness and width.
    struct Ring {
        float along, thick, wide;
    };
    const Ring rings[] = {
        {-0.16f, 0, 0}, {-0.12f, 0.013f, 0.04f}, {-0.07f, 0.02f, 0.05f}, {-0.005f, 0.026f, 0.036f}, {0.03f, 0, 0}};
    const glm::vec3 up = -glm::normalize(down);
    const glm::vec3 ahead = glm::normalize(glm::vec3(0, 0, 1) - up * up.z);
    const glm::vec3 across = glm::cross(up, ahead); // +x, the palm's way on the right hand
    const glm::mat4 frame(glm::vec4(across, 0), glm::vec4(up, 0), glm::vec4(ahead, 0), glm::vec4(wrist, 1));
    const float palm = -side; // towards the palm, along `across`
    Mesh hand = surface(
        6, 4,
        [&](float u, float v) {
            const Ring& r = rings[std::lround(v * 4)];
            float lon = -Pi + 2 * Pi * u;
            float curl = std::max(-r.along - 0.06f, 0.0f) / 0.11f;
            // The palm and the fingers cup; the tip and the wrist stay round.
            float cup = r.wide > 0.045f || (r.wide > 0 && r.along < -0.1f) ? std::cos(lon) * std::cos(lon) : 0.0f;
            float x = r.thick * std::sin(lon) + palm * (0.028f * curl * curl + 0.008f * cup);
            return glm::vec3(x, r.along, r.wide * std::cos(lon));
        },
        SkinWorn, true);
    hand.computeNormals(true);
    // The thumb from the front of the palm, down, forward and in towards the palm.
    Mesh thumb = ellipsoid(glm::vec3(0), {0.013f, 0.035f, 0.012f}, 5, 2, SkinWorn);
    const glm::vec3 along = glm::normalize(glm::vec3(palm * 0.3f, -0.8f, 0.5f));
    const glm::vec3 side1 = glm::normalize(glm::cross(along, glm::vec3(0, 0, 1)));
    const glm::vec3 side2 = glm::cross(side1, along);
    const glm::vec3 base(palm * 0.006f, -0.03f, 0.03f);
    thumb.transform(
        glm::mat4(glm::vec4(side1, 0), glm::vec4(along, 0), glm::vec4(side2, 0), glm::vec4(base + along * 0.03f, 1)));
    hand.append(thumb);
    hand.transform(frame);
    return hand;
}

// An arm in a short sleeve, held a little out from the body so the
// silhouette reads at a distance. The shoulder joint is at (side * 0.24, 1.4).
Mesh personArm(float side)
{
    Mesh p;
    glm::vec3 shoulder(side * 0.24f, 1.4f, 0.0f), elbow(side * 0.33f, 1.13f, 0.03f), wrist(side * 0.38f, 0.88f, 0.08f);
    // The sleeve starts in a small dome round the shoulder joint, so the
    // shoulder reads round rather than as the cut end of a tube, also when
    // the shaders raise the arm.
    const float along[] = {-0.05f, 0.1f, 0.8f}, radius[] = {0.04f, 0.07f, 0.07f};
    p.append(tube([&](float t) { return shoulder + (elbow - shoulder) * along[std::lround(t * 2)]; },
                  [&](float t) { return radius[std::lround(t * 2)]; }, 6, 2, ShirtWorn, true));
    p.append(tube(
        [&](float t) {
            return t < 0.5f ? shoulder + (elbow - shoulder) * (0.75f + 0.5f * t)
                            : elbow + (wrist - elbow) * (2 * t - 1);
        },
        [](float t) { return 0.05f - 0.01f * t; }, 6, 2, SkinWorn, false));
    p.append(personHand(wrist, wrist - elbow, side));
    return asPart(p, side > 0 ? PersonPart::LeftArm : PersonPart::RightArm);
}

// The shirt from the waist to the shoulders, rounding in towards the neck.
Mesh personTorso()
{
    Mesh torso = surface(
        10, 5,
        [](float u, float v) {
            float lon = -Pi + 2 * Pi * u;
            float y = 0.9f + 0.56f * v;
            float width = 0.2f - 0.02f * std::sin(Pi * std::min(v * 1.6f, 1.0f)) + 0.045f * smoothstep(0.5f, 0.8f, v);
            // The chest stands out in front; the shoulders slope down to the arms.
            float chest = smoothstep(0.4f, 0.65f, v) * (1 - smoothstep(0.8f, 1.0f, v)) * std::max(std::cos(lon), 0.0f);
            float depth = (0.13f + 0.01f * v) * (1 + 0.16f * chest);
            float close = v >= 1 ? 0.0f : std::sqrt(1 - smoothstep(0.75f, 1.0f, v) * 0.85f);
            if (v >= 1) y -= 0.02f;
            if (v < 1) y -= 0.05f * smoothstep(0.7f, 1.0f, v) * std::fabs(std::sin(lon));
            return glm::vec3(width * close * std::sin(lon), y, depth * close * std::cos(lon));
        },
        ShirtWorn, true);
    torso.computeNormals(true);
    // The shorts' waistband under the shirt's hem, as flat front to back as
    // the shirt, so it does not stand out from the side.
    Mesh waistband = tube([](float t) { return glm::vec3(0, 0.8f + 0.16f * t, 0); }, [](float) { return 0.195f; }, 8, 1,
                          ShortsWorn, true);
    waistband.transform(glm::scale(glm::mat4(1), glm::vec3(1.0f, 1.0f, 0.74f)));
    torso.append(waistband);
    return asPart(torso, PersonPart::Torso);
}

// A sundress's skirt, flaring from the waist to below the knees, over the
// shorts; in the shirt's cloth, so it takes the person's shirt colour. Open
// at the hem; the shaders fold it away on those who wear no dress. It flares
// more to the front and back than to the sides, clear of the hanging hands.
Mesh personDress()
{
    Mesh dress = surface(
        10, 2,
        [](float u, float v) {
            float lon = -Pi + 2 * Pi * u;
            float y = 0.44f + 0.58f * v, down = 1 - v;
            glm::vec2 radius = glm::mix(glm::vec2(0.21f, 0.16f), glm::vec2(0.215f, 0.22f), down * (2 - down));
            return glm::vec3(radius.x * std::sin(lon), y, radius.y * std::cos(lon));
        },
        ShirtWorn, true);
    dress.computeNormals(true);
    return asPart(dress, PersonPart::Dress);
}

// Neck and a head a touch large for the body (it reads better when small on
// screen). The head's centre is (0, 1.655, 0.01).
Mesh personHead()
{
    Mesh h = tube([](float t) { return glm::vec3(0, 1.42f + 0.14f * t, 0); }, [](float) { return 0.058f; }, 6, 1,
                  SkinWorn, false);
    h.append(ellipsoid({0, 1.655f, 0.01f}, {0.118f, 0.14f, 0.128f}, 10, 6, FaceWorn));
    // A nose standing off the face and two ears, so the head has a front and
    // sides from above too (the long hair covers the ears).
    h.append(ellipsoid({0, 1.632f, 0.132f}, {0.02f, 0.032f, 0.026f}, 4, 2, SkinWorn));
    for (float side : {-1.0f, 1.0f})
        h.append(ellipsoid({side * 0.112f, 1.65f, 0.0f}, {0.016f, 0.034f, 0.024f}, 4, 2, SkinWorn));
    return asPart(h, PersonPart::Head);
}

// A shell of hair over the head, its lower edge `lowest(front)` radians of
// latitude (front: 1 over the forehead, 0 at the back). Below the head's
// middle the hair hangs straight down, `hang` times as far as the curve would go.
Mesh hairShell(int around, int up, const std::function<float(float)>& lowest, float hang)
{
    Mesh hair = surface(
        around, up,
        [&](float u, float v) {
            float lon = -Pi + 2 * Pi * u;
            float front = 0.5f + 0.5f * std::cos(lon);
            float low = lowest(front);
            float lat = low + (Pi / 2 - low) * v;
            float c = v >= 1 ? 0.0f : std::cos(std::max(lat, 0.0f)), s = v >= 1 ? 1.0f : std::sin(lat);
            if (lat < 0) s *= hang;
            return glm::vec3(0, 1.67f, 0.0f) +
                glm::vec3(0.131f * c * std::sin(lon), 0.14f * s, 0.141f * c * std::cos(lon));
        },
        HairWorn, true);
    hair.computeNormals(true);
    return hair;
}

// The hair styles, the hat and sunglasses. Each person wears some of them; the vertex
// shaders fold the rest away inside the head.
Mesh personHairAndHat()
{
    Mesh m;
    // Short: a cap, longer at the back than over the forehead (the shader
    // also swells it into a curly crop).
    m.append(asPart(hairShell(
                        10, 3, [](float front) { return -0.45f + 0.85f * front; }, 1.0f),
                    PersonPart::ShortHair));
    // Long: straight down over the ears to the shoulders at the back.
    m.append(asPart(hairShell(
                        8, 3, [](float front) { return -1.2f + 1.55f * front * front; }, 1.6f),
                    PersonPart::LongHair));
    // A ponytail from the back of the crown, worn with the short cap.
    m.append(
        asPart(tube([](float t) { return glm::vec3(0, 1.74f - 0.26f * t, -0.13f - 0.07f * std::sin(Pi * 0.6f * t)); },
                    [](float t) { return 0.065f - 0.03f * t; }, 5, 2, HairWorn, true),
               PersonPart::Ponytail));
    // A wide-brimmed sun hat: one closed outline turned about the head's
    // axis, from inside the brim's underside out to its edge, back over its
    // top and up the crown (radius, height).
    const glm::vec2 outline[] = {{0.135f, 1.735f}, {0.26f, 1.7f}, {0.265f, 1.712f}, {0.15f, 1.75f},
                                 {0.145f, 1.81f},  {0.1f, 1.87f}, {0.0f, 1.88f}};
    constexpr int Points = sizeof(outline) / sizeof(outline[0]);
    Mesh hat = surface(
        10, Points - 1,
        [&](float u, float v) {
            float lon = -Pi + 2 * Pi * u;
            int i = std::min(static_cast<int>(std::lround(v * (Points - 1))), Points - 1);
            glm::vec2 p = outline[i];
            return glm::vec3(p.x * std::sin(lon), p.y, p.x * std::cos(lon));
        },
        HatWorn, true);
    hat.computeNormals(false);
    m.append(asPart(hat, PersonPart::Hat));
    // Sunglasses: a dark band over the eyes, wrapping round the face.
    Mesh glasses = surface(
        6, 1,
        [](float u, float v) {
            float lon = -0.85f + 1.7f * u, lat = 0.2f + 0.2f * v;
            return glm::vec3(0, 1.655f, 0.01f) +
                glm::vec3(0.127f * std::cos(lat) * std::sin(lon), 0.15f * std::sin(lat),
                          0.138f * std::cos(lat) * std::cos(lon));
        },
        ShoesWorn, false);
    glasses.computeNormals(true);
    m.append(asPart(glasses, PersonPart::Sunglasses));
    return m;
}

// A holidaymaker about 1.88 m tall with a hat on, built in metres with the
// feet at y = 0 and facing +z, then scaled to the file's units: 0.7 per metre
// stands the person a little larger than life beside the palms, so it reads
// from the pig's height. Built at the broadest build; the shaders slim some.
Mesh person()
{
    Mesh p;
    for (float side : {-1.0f, 1.0f}) {
        p.append(personLeg(side));
        p.append(personArm(side));
    }
    p.append(personTorso());
    p.append(personDress());
    p.transform(glm::scale(glm::mat4(1), glm::vec3(1.08f, 1.0f, 1.04f)));
    p.append(personHead());
    p.append(personHairAndHat());
    p.transform(glm::scale(glm::mat4(1), glm::vec3(0.7f)));
    return p;
}

} // namespace

void writePig(const std::string& root)
{
    const ModelFile body = modelFile(root, game::PigFile);
    const std::string& dir = body.dir;
    paintPigTexture().saveJpeg(dir + "/pig.jpg");
    paintWingTexture().saveJpeg(dir + "/wing.jpg");
    writeMtl(dir, "pig9.mtl", {{"pig_skin", "pig.jpg"}});
    writeMtl(dir, "wings.mtl", {{"feathers", "wing.jpg"}});
    writeObj(dir, body.name, "pig9.mtl", {{"pig", "pig_skin", pigBody()}});
    Mesh left = leftWing();
    Mesh right = left;
    right.transform(glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
    writeObj(dir, modelFile(root, game::LeftWingFile).name, "wings.mtl", {{"left_wing", "feathers", left}});
    writeObj(dir, modelFile(root, game::RightWingFile).name, "wings.mtl", {{"right_wing", "feathers", right}});
}

void writeBystander(const std::string& root)
{
    const ModelFile file = modelFile(root, game::PersonFile);
    const std::string& dir = file.dir;
    paintPersonTexture().saveJpeg(dir + "/bystander.jpg");
    writeMtl(dir, "Bystander.mtl", {{"holidaymaker", "bystander.jpg"}});
    writeObj(dir, file.name, "Bystander.mtl", {{"bystander", "holidaymaker", person()}});
}

} // namespace datagen
