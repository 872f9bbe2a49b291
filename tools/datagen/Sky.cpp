#include "Sky.h"

#include "Image.h"
#include "Paint.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>

namespace datagen {

const SkyFace SkyFaces[6] = {
    {"right.jpg", {1, 0, 0}},   {"left.jpg", {-1, 0, 0}}, {"top.jpg", {0, 1, 0}},
    {"bottom.jpg", {0, -1, 0}}, {"back.jpg", {0, 0, 1}},  {"front.jpg", {0, 0, -1}},
};

namespace {

constexpr float Pi = 3.14159265f;

// Far islands on the sea line. Each is a low shore that rises from the water
// at both ends to a plain with one or two rounded hills on it, its outline
// roughened along its length, and a few tiny trees standing on the low
// ground. Heights are slopes above the horizon (about radians); a texel of
// a face is about 0.003 here.
struct FarLand {
    float azimuth;   // radians, from +x towards +z
    float halfWidth; // radians
    float height;    // the highest hill's top
    uint32_t seed;
};
// Spread round the compass so most headings show a little land; none so
// large that the sea feels enclosed.
const FarLand Lands[] = {
    {1.95f, 0.16f, 0.032f, 401u},  {2.35f, 0.05f, 0.016f, 402u}, {-1.25f, 0.22f, 0.026f, 403u},
    {-1.85f, 0.07f, 0.036f, 404u}, {0.35f, 0.12f, 0.022f, 405u}, {3.3f, 0.18f, 0.03f, 406u},
    {-0.6f, 0.04f, 0.012f, 407u},
};

constexpr float TreeHeight = 0.0055f; // a crown stands this far above the ground under it
constexpr float TreeRadius = 0.0045f; // ... and is this wide either side

// The ground's top at `off` (-1..1 across the island, 0 in its middle).
float groundTop(const FarLand& land, float off)
{
    const float across = std::fabs(off);
    const float shore = 0.24f * (1 - smoothstep(0.8f, 1.0f, across));
    Rng rng(land.seed);
    float hills = 0;
    for (int i = 0; i < 2; ++i) {
        const float centre = rng.range(-0.45f, 0.45f), width = rng.range(0.16f, 0.32f);
        const float rise = i == 0 ? 1.0f : rng.range(0.45f, 0.8f);
        const float d = (off - centre) / width;
        hills = std::max(hills, rise * std::exp(-d * d));
    }
    const float rough = 1 + 0.1f * fbm2(off * land.halfWidth * 70, 0.5f, land.seed, 3);
    return land.height * std::max(shore, hills * std::sqrt(std::max(0.0f, 1 - across * across))) * rough;
}

// How far the island reaches above the horizon at `off`, trees included.
float islandTop(const FarLand& land, float off)
{
    float top = groundTop(land, off);
    // Trees stand on the low ground between the shore and the hills.
    Rng rng(land.seed * 7u + 1u);
    const int trees = 2 + static_cast<int>(land.halfWidth * 30);
    for (int i = 0; i < trees; ++i) {
        const float at = rng.range(-0.8f, 0.8f);
        const float d = (off - at) * land.halfWidth / TreeRadius;
        if (std::fabs(d) >= 1) continue;
        const float ground = groundTop(land, at);
        if (ground > 0.6f * land.height) continue;
        top = std::max(top, ground + TreeHeight * std::sqrt(1 - d * d));
    }
    return top;
}

// How far the far land reaches above the horizon in this direction (0 where there is none).
float farLandTop(float azimuth)
{
    float top = 0;
    for (const FarLand& land : Lands) {
        float off = std::remainder(azimuth - land.azimuth, 2 * Pi) / land.halfWidth;
        if (std::fabs(off) < 1) top = std::max(top, islandTop(land, off));
    }
    return top;
}

} // namespace

glm::vec3 skyColour(glm::vec3 dir)
{
    glm::vec3 d = glm::normalize(dir);
    const glm::vec3 zenith = rgb(40, 96, 196);
    float e = d.y;
    // From the haze on the horizon, where the far sea fades out, up to deep blue.
    // It leaves the haze gently, so the horizon shows no crease.
    glm::vec3 sky = mixColour(HazeColour, zenith, std::pow(std::max(e, 0.0f), 0.55f) * smoothstep(-0.05f, 0.15f, e));
    // Clouds on a flat layer overhead: the projection shrinks them towards the
    // horizon, where they also fade into the haze.
    glm::vec2 layer = glm::vec2(d.x, d.z) / (std::max(e, 0.0f) + 0.18f);
    // Six octaves: the finest one still spans a few pixels of a face.
    float n = fbm2(layer.x * 1.3f + 7.1f, layer.y * 1.3f - 3.4f, 5u, 6);
    float cover = smoothstep(0.02f, 0.38f, n) * smoothstep(0.0f, 0.2f, e);
    float shade = smoothstep(0.1f, 0.6f, fbm2(layer.x * 2.6f, layer.y * 2.6f, 6u, 3));
    glm::vec3 cloud = mixColour(rgb(252, 252, 255), rgb(196, 206, 224), 0.6f * shade);
    sky = mixColour(sky, cloud, 0.9f * cover);

    // Land far off: blue-grey with distance, its foot hazier than its tops.
    // It stands on the horizon, where SkyBox.frag starts the far sea, and
    // reaches a texel below it so the two meet without a gap.
    float horizontal = std::max(glm::length(glm::vec2(d.x, d.z)), 1e-6f);
    float slope = e / horizontal;
    if (slope > -0.004f && slope < 0.06f) {
        float top = farLandTop(std::atan2(d.z, d.x));
        // A texel and a bit of soft edge at the top.
        float inside = top > 0 ? 1 - smoothstep(top - 0.003f, top + 0.001f, slope) : 0.0f;
        float up = clamp01(slope / std::max(top, 1e-4f));
        glm::vec3 land = mixColour(rgb(66, 98, 94), rgb(98, 126, 122), up);
        // Woods and clearings: a little light and shade along the slopes.
        land *= 1.0f + 0.08f * fbm2(d.x * 180, e * 400 + d.z * 180, 408u, 3);
        land = mixColour(land, HazeColour, 0.55f - 0.3f * up);
        sky = mixColour(sky, land, inside);
        if (e < 0) return mixColour(SeaHazeColour, land, inside);
    }

    // Under the horizon the haze line's colour, into which the sky box blends
    // its own far sea a texel down; further down, where the sea always covers
    // the sky in the main view and only the water's mirror sees it, it turns
    // the blue of the clear colour.
    glm::vec3 sea = mixColour(SeaHazeColour, BelowColour, smoothstep(-0.11f, -0.14f, e));
    return e >= 0 ? sky : sea;
}

glm::vec3 cubeFaceDirection(int face, glm::vec2 st)
{
    float sc = 2 * st.x - 1, tc = 2 * st.y - 1;
    switch (face) {
    case 0: return {1, -tc, -sc};
    case 1: return {-1, -tc, sc};
    case 2: return {sc, 1, tc};
    case 3: return {sc, -1, -tc};
    case 4: return {sc, -tc, 1};
    default: return {-sc, -tc, -1};
    }
}

void writeSkybox(const std::string& root)
{
    for (int face = 0; face < 6; ++face) {
        // 512 pixels a side keep the clouds and the far land sharp enough on a wide window.
        Image img(FaceSize, FaceSize);
        // paintUv hands out (s, t) with t = 0 on FreeImage's scanline 0, the row
        // the game uploads first, which is exactly the cube map's t.
        img.paintUv({}, [&](glm::vec2, glm::vec2 st) { return skyColour(cubeFaceDirection(face, st)); });
        img.saveJpeg(root + "/Models/Skybox/" + SkyFaces[face].file, 92);
    }
}

} // namespace datagen
