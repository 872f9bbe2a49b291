/*
 * Keeps the stream's splashes in a fixed array, oldest first, and rewrites the instance upload
 * arrays after every change. update ages them, drops the faded ones, advances three cadence timers
 * and may start a burst, a ring or a wet spot at the latest landing; burst adds a hit splash
 * straight away. writeInstances maps upload slots to entries, with rings and bursts newest first
 * and then the wet spots. kindAt and positionAt read through that map, so they match the arrays
 * only as of the last write.
 */
#include "game/Splashes.h"

#include "game/GameStep.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Skyhog::Game {
namespace {

// Sizes are the half-widths of each splash's square, in world units.
constexpr float RingSize = 0.9f;
constexpr float BurstSize = 0.45f;
constexpr float SpotSize = 0.55f;
constexpr float HitSize = 1.1f;

// A number in [0, 1) that differs from splash to splash, without touching rand().
float seedFor(std::uint32_t n)
{
    // Integer mixing of the running start count. Only the low 16 bits are kept, so the result is a
    // multiple of 1/65536 below 1.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffu) / 65536.0f;
}

} // namespace

void Splashes::start(InstanceKind kind, const glm::vec3& at, float size)
{
    if (count_ == MaxSplashes) {
        // Full: the oldest gives way.
        std::move(splashes_.begin() + 1, splashes_.end(), splashes_.begin());
        --count_;
    }
    // started_ only grows, so each splash gets its own seed. The new splash always goes last,
    // which keeps the array oldest first.
    splashes_[static_cast<std::size_t>(count_++)] = Splash{at, size, 0.0f, seedFor(started_++), kind};
}

void Splashes::burst(const glm::vec3& at)
{
    start(InstanceKind::HitBurst, at, HitSize);
    // Written at once, so the hit is in the upload arrays before the next update.
    writeInstances();
}

void Splashes::update(float deltaTime, std::span<const Landing> landings)
{
    const float step = usableStep(deltaTime);
    // Age every splash; the faded ones leave from the front.
    for (int i = 0; i < count_; ++i) splashes_[static_cast<std::size_t>(i)].age += step;
    const auto alive = std::remove_if(splashes_.begin(), splashes_.begin() + count_,
                                      [](const Splash& splash) { return splash.age >= Lifetime; });
    count_ = static_cast<int>(alive - splashes_.begin());

    sinceBurst_ += step;
    sinceRing_ += step;
    sinceSpot_ += step;
    // Only the latest landing counts, so the number of splashes started does not grow with the
    // number of drops that landed in a frame.
    if (!landings.empty()) startWhereItLands(landings.back());
    writeInstances();
}

void Splashes::startWhereItLands(const Landing& landing)
{
    // The timers start at their intervals, so the first landing gets a burst at once, and the
    // first landing on the sea also gets a ring.
    if (sinceBurst_ >= BurstInterval) {
        sinceBurst_ = 0.0f;
        start(landing.sea ? InstanceKind::SeaBurst : InstanceKind::SandBurst, landing.at, BurstSize);
    }
    if (landing.sea && sinceRing_ >= RingInterval) {
        sinceRing_ = 0.0f;
        start(InstanceKind::SeaRing, landing.at, RingSize);
    }
    // A new spot needs SpotInterval since the last one, and then either a move of SpotSpacing from
    // it or SpotRefresh of age. Both hold for the first landing on sand, since lastSpot_ starts
    // far off.
    if (!landing.sea && sinceSpot_ >= SpotInterval &&
        (glm::distance(landing.at, lastSpot_) >= SpotSpacing || sinceSpot_ >= SpotRefresh)) {
        sinceSpot_ = 0.0f;
        lastSpot_ = landing.at;
        start(InstanceKind::WetSpot, landing.at, SpotSize);
    }
}

void Splashes::writeInstances()
{
    // The rings and bursts newest first, then the wet spots.
    int slot = 0;
    // Two passes from newest to oldest: the first takes every kind but WetSpot, the second only
    // WetSpot, so the spots fill the last spotCount_ slots.
    for (int spots = 0; spots < 2; ++spots)
        for (int i = count_ - 1; i >= 0; --i)
            if ((splashes_[static_cast<std::size_t>(i)].kind == InstanceKind::WetSpot) == (spots == 1))
                slots_[static_cast<std::size_t>(slot++)] = static_cast<std::size_t>(i);
    spotCount_ = 0;
    for (int i = 0; i < count_; ++i) {
        const Splash& splash = inSlot(i);
        spotCount_ += splash.kind == InstanceKind::WetSpot ? 1 : 0;
        // Slot i's four floats and four colour bytes both start at Stride * i; the motion data has
        // its own stride.
        const std::size_t index = static_cast<std::size_t>(Stride * i);
        positionSizeData_[index + 0] = splash.at.x;
        positionSizeData_[index + 1] = splash.at.y;
        positionSizeData_[index + 2] = splash.at.z;
        positionSizeData_[index + 3] = splash.size;
        // The stream's own colour; the program lightens or darkens it per kind.
        for (std::size_t c = 0; c < 4; ++c) colorData_[index + c] = ParticlePool::Colour[c];
        const std::size_t motion = static_cast<std::size_t>(MotionStride * i);
        motionData_[motion + 0] = splash.seed;
        motionData_[motion + 1] = 0.0f;
        motionData_[motion + 2] = 0.0f;
        motionData_[motion + 3] = motionCode(splash.kind, splash.age);
        motionData_[motion + 4] = 0.0f;
    }
}

InstanceKind Splashes::kindAt(int i) const
{
    // i is an upload slot, 0 to count() - 1, not a position in splashes_.
    return inSlot(i).kind;
}

glm::vec3 Splashes::positionAt(int i) const
{
    return inSlot(i).at;
}

} // namespace Skyhog::Game
