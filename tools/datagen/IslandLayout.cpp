#include "IslandLayout.h"

#include "Noise.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace datagen::layout {
namespace {

constexpr float Pi = 3.14159265f;

float angleAround(float x, float z)
{
    return std::atan2(z - IslandCentre.y, x - IslandCentre.x);
}

// The rounded core of the island: a few low harmonics. The people's spots
// are laid out on it, so the bays and points of the real coast never move them.
float roundedRadius(float angle)
{
    return IslandRadius *
        (1.0f + 0.07f * std::sin(2 * angle + 1.1f) + 0.045f * std::sin(3 * angle + 2.3f) +
         0.025f * std::sin(5 * angle + 0.4f));
}

} // namespace

float coastRadius(float angle)
{
    // Bays cut in and sandy points reach out: each a bump of the radius,
    // relative to the rounded core, centred on a direction (radians) with a
    // given angular width. They sit in the gaps between the people's spots,
    // deep and long enough to read from the start, low over the near beach.
    struct Feature {
        float angle, width, size;
    };
    static constexpr Feature features[] = {
        {-2.36f, 0.20f, -0.34f}, // the broad bay on the near right
        {3.04f, 0.10f, -0.28f},  // a narrow inlet to the west
        {2.10f, 0.12f, 0.26f},   // a sandy point out to the far right
        {1.22f, 0.17f, -0.32f},  // the bay in the far shore
        {0.34f, 0.16f, -0.30f},  // a cove on the left, where the boat lies
        {-0.78f, 0.06f, 0.55f},  // a long spit reaching out on the near left
        {-0.62f, 0.20f, 0.12f},  //   and its broad root
        {-1.46f, 0.14f, -0.20f}, // a bite out of the near beach
    };
    // The whole island leans into a rounded triangle, longer to the far
    // left and near right than across.
    float shape = 1.0f + 0.06f * std::sin(3 * angle + 0.2f) + 0.02f * std::sin(7 * angle + 0.9f) +
        0.015f * std::sin(11 * angle + 2.0f);
    for (const Feature& f : features) {
        // The shortest way round from the feature's direction; bays are
        // rounded at their heads, points come to a tip.
        const float d = std::remainder(angle - f.angle, 2 * Pi) / f.width;
        shape += f.size * std::exp(f.size < 0 ? -d * d * d * d : -d * d);
    }
    return roundedRadius(angle) * shape;
}

float islandRadiusAt(float angle, float fraction)
{
    const float coast = coastRadius(angle);
    return fraction <= 1 ? coast * fraction : coast + (fraction - 1) * roundedRadius(angle);
}

float islandFraction(float x, float z)
{
    float r = glm::length(glm::vec2(x, z) - IslandCentre);
    return r / coastRadius(angleAround(x, z));
}

float islandHeight(float x, float z)
{
    float s = islandFraction(x, z);
    if (s <= 1) {
        // A gentle dome with a little unevenness that fades out towards the beach.
        float dome = 1 - s * s;
        float bumps = 0.12f * noise2(x * 0.22f, z * 0.22f, 71u) + 0.05f * noise2(x * 0.6f, z * 0.6f, 72u);
        return WaterLevel + IslandRise * dome + bumps * dome;
    }
    // Below the water the slope keeps the dome's steepness and then drops faster,
    // reaching well under the sea floor at IslandReach. How far out it is
    // counts against the rounded core, not the coast, so the shelf rings
    // the coast about evenly instead of running out in rays from the points.
    const float angle = angleAround(x, z);
    float d = (glm::length(glm::vec2(x, z) - IslandCentre) - coastRadius(angle)) / roundedRadius(angle);
    return WaterLevel - 2 * IslandRise * d - 12.2f * d * d;
}

float seaGroundHeight(float x, float z)
{
    float raw = 0.9f * fbm2(x / 30.0f, z / 30.0f, 91u, 3) + 0.35f * noise2(x / 9.0f, z / 9.0f, 93u);
    // A shallow shelf rings the island.
    float r = glm::length(glm::vec2(x, z) - IslandCentre);
    raw += 0.5f * std::exp(-((r - 22.0f) / 10.0f) * ((r - 22.0f) / 10.0f));
    return -8.0f + 0.95f * std::tanh(raw);
}

const std::vector<glm::vec2>& peopleSpots()
{
    static const std::vector<glm::vec2> spots = [] {
        std::vector<glm::vec2> out;
        auto at = [&](float angle, float fraction) {
            float r = roundedRadius(angle) * fraction;
            out.push_back(IslandCentre + r * glm::vec2(std::cos(angle), std::sin(angle)));
        };
        at(-2.2f, 0.12f); // near the top of the dome
        for (int i = 0; i < 5; ++i) at(0.35f + 2 * Pi * i / 5, 0.40f);
        for (int i = 0; i < 7; ++i) at(-0.15f + 2 * Pi * i / 7 + 0.06f * (i % 2), 0.70f);
        return out;
    }();
    return spots;
}

float distanceToWalk(int index, glm::vec2 xz)
{
    const glm::vec2 spot = peopleSpots().at(static_cast<size_t>(index));
    const float x = std::clamp(xz.x, spot.x - PersonWalkBack, spot.x + PersonWalkAhead);
    return glm::length(xz - glm::vec2(x, spot.y));
}

namespace {

// Distance from point p to the segment a-b.
float distanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b)
{
    const glm::vec3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// Where the start view sees a person: lines from the eye to points on the
// body, across the walk and from the knees to the head of the tallest.
const std::vector<glm::vec3>& sightTargets()
{
    static const std::vector<glm::vec3> targets = [] {
        std::vector<glm::vec3> out;
        for (int i = 0; i < PeopleCount; ++i) {
            const glm::vec3 feet = personWorldPosition(i);
            for (float dx : {-0.3f, 0.4f, 1.1f})
                for (float up : {0.5f, 1.4f, 2.4f}) out.push_back(feet + glm::vec3(dx, up, 0));
        }
        return out;
    }();
    return targets;
}

// True when the palm's trunk or crown would stand in a person's walk or
// between the start view and a person. The crown is taken as an ellipsoid
// around the fronds: as wide as they reach, as deep as they hang.
bool inThePeoplesWay(const PalmSpot& palm)
{
    const glm::vec3 base(palm.xz.x, islandHeight(palm.xz.x, palm.xz.y), palm.xz.y);
    const glm::vec3 top = base + glm::vec3(palm.lean.x, palm.height, palm.lean.y);
    for (float t = 0; t <= 1.01f; t += 0.125f) {
        const glm::vec3 p = base + t * (top - base);
        if (p.y - base.y < PersonTallest + 0.3f)
            for (int i = 0; i < PeopleCount; ++i)
                if (distanceToWalk(i, {p.x, p.z}) < PalmClearOfWalk) return true;
    }
    const float wide = 0.85f * palm.reach, deep = 0.5f * (palm.hang + palm.rise) + 0.35f;
    const glm::vec3 squash(1, wide / deep, 1);
    const glm::vec3 crown = (top + glm::vec3(0, 0.5f * palm.rise - 0.4f * palm.hang, 0)) * squash;
    const glm::vec3 eye = StartEye * squash;
    for (const glm::vec3& target : sightTargets()) {
        if (distanceToSegment(crown, eye, target * squash) < wide) return true;
        for (float t = 0.25f; t < 1.0f; t += 0.25f)
            if (distanceToSegment(base + t * (top - base), StartEye, target) < 0.3f) return true;
    }
    return false;
}

} // namespace

namespace {

// A grove: its middle (direction round the island and fraction of the way
// out to the coast), how many palms and how far they stand from its middle.
struct Grove {
    float angle, fraction;
    int palms;
    float spread;
};
// Round the far half and the sides, where they frame the people rather than
// hide them; a few young ones in a clump inland; four alone on the edge of
// the sand. The start view looks along +z, so -pi/2 is the near beach.
constexpr Grove Groves[] = {
    {1.57f, 0.80f, 7, 3.2f},  // the far shore, straight ahead
    {0.72f, 0.76f, 6, 3.0f},  // far left
    {2.35f, 0.78f, 6, 3.0f},  // far right
    {0.02f, 0.80f, 5, 2.8f},  // the left side
    {3.30f, 0.78f, 5, 2.8f},  // the right side
    {-0.62f, 0.80f, 4, 2.4f}, // near left
    {-2.65f, 0.70f, 2, 3.0f}, // near right, behind the bay
    {2.05f, 0.32f, 2, 1.6f},  // a young clump inland
    {-0.78f, 0.90f, 1, 0.8f}, // alone out on the spit
    {2.10f, 0.92f, 1, 0.8f},  // alone on the far right point
    {-1.95f, 0.90f, 1, 1.5f}, // alone on the near beach
    {-2.95f, 0.90f, 1, 1.5f}, // alone on the near right beach
};
static_assert([] {
    int n = 0;
    for (const Grove& g : Groves) n += g.palms;
    return n;
}() == PalmCount);

glm::vec2 polar(float radius, float angle)
{
    return radius * glm::vec2(std::cos(angle), std::sin(angle));
}

// A palm of the given age at xz, its outline drawn from rng: the old ones
// lean furthest, towards `outward`; those alone on the edge of the sand
// lean far out over the water.
PalmSpot plannedPalm(Rng& rng, glm::vec2 xz, PalmAge age, glm::vec2 outward, bool alone)
{
    PalmSpot palm{};
    palm.xz = xz;
    palm.age = age;
    float tilt = 0;
    switch (age) {
    case PalmAge::Young:
        palm.height = rng.range(PalmHeightLow, 1.2f);
        palm.reach = rng.range(1.0f, 1.4f);
        palm.hang = rng.range(0.05f, 0.25f);
        palm.rise = rng.range(0.6f, 1.0f);
        tilt = rng.range(0.0f, 0.12f);
        break;
    case PalmAge::Grown:
        palm.height = rng.range(2.2f, 2.9f);
        palm.reach = rng.range(1.4f, 1.8f);
        palm.hang = rng.range(0.4f, 0.8f);
        palm.rise = rng.range(0.15f, 0.35f);
        tilt = rng.range(0.04f, 0.16f);
        break;
    case PalmAge::Old:
        palm.height = rng.range(3.2f, PalmHeightHigh);
        palm.reach = rng.range(1.5f, 1.9f);
        palm.hang = rng.range(0.9f, 1.3f);
        palm.rise = 0.0f;
        tilt = alone ? rng.range(0.45f, 0.6f) : rng.range(0.22f, 0.38f);
        break;
    }
    palm.seed = static_cast<uint32_t>(rng.next());
    glm::vec2 dir = outward * (alone ? 2.0f : 0.8f) + polar(0.7f, rng.range(-Pi, Pi));
    dir = glm::length(dir) > 0.01f ? glm::normalize(dir) : outward;
    palm.lean = dir * palm.height * tilt;
    return palm;
}

bool standsWell(const PalmSpot& palm, bool alone)
{
    return islandFraction(palm.xz.x, palm.xz.y) < (alone ? 0.94f : 0.87f) &&
        islandHeight(palm.xz.x, palm.xz.y) > WaterLevel + 0.15f && !inThePeoplesWay(palm);
}

} // namespace

const std::vector<PalmSpot>& palmSpots()
{
    static const std::vector<PalmSpot> spots = [] {
        std::vector<PalmSpot> out;
        Rng rng(0x5EA5A2u);
        for (const Grove& grove : Groves) {
            const bool alone = grove.palms == 1;
            const bool inland = grove.fraction < 0.5f;
            const glm::vec2 middle = IslandCentre + polar(coastRadius(grove.angle) * grove.fraction, grove.angle);
            const glm::vec2 outward = glm::normalize(middle - IslandCentre);
            const size_t first = out.size();
            for (int member = 0; member < grove.palms; ++member) {
                // Old palms first, so every grove has a tall one; then grown
                // and young ones, about half and half.
                const PalmAge age = alone || member == 0 ? PalmAge::Old
                    : inland                             ? PalmAge::Young
                    : rng.uniform() < 0.45               ? PalmAge::Young
                                                         : (member == 1 ? PalmAge::Old : PalmAge::Grown);
                bool placed = false;
                for (int attempt = 0; attempt < 400 && !placed; ++attempt) {
                    // Loose: palms of a grove keep well apart, and the search
                    // widens when the grove's middle is taken.
                    const float wider = 1.0f + attempt / 100.0f;
                    const glm::vec2 xz = alone && attempt == 0
                        ? middle
                        : middle + polar(rng.range(0.0f, grove.spread * wider + 0.6f), rng.range(-Pi, Pi));
                    const PalmSpot palm = plannedPalm(rng, xz, age, outward, alone);
                    placed = standsWell(palm, alone);
                    for (size_t j = 0; placed && j < out.size(); ++j)
                        placed = glm::length(out[j].xz - xz) >= (j >= first ? 1.5f : 3.0f);
                    if (placed) out.push_back(palm);
                }
                if (!placed)
                    throw std::logic_error("the island has no room for palm " + std::to_string(out.size() + 1) +
                                           " in the grove at " + std::to_string(grove.angle));
            }
        }
        return out;
    }();
    return spots;
}

glm::vec3 personWorldPosition(int index)
{
    glm::vec2 p = peopleSpots().at(static_cast<size_t>(index));
    return {p.x, islandHeight(p.x, p.y), p.y};
}

} // namespace datagen::layout
