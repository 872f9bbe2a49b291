/*
 * Holds the fixed cast of looks and the state that drives how everyone on the beach behaves.
 * look() and lookUniform() map any index, negative ones included, onto the cast table. walkStep()
 * counts walk steps since the last reversal, and facing() turns that count into one heading shared
 * by every person. advance() eases each person's point, shield and cringe weights towards a target
 * chosen by the pig's distance, and act() packs the heading and those weights into one vec4 per
 * person.
 */
#include "game/Bystanders.h"

#include "game/GameStep.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Skyhog::Game {
namespace {

// Thirteen holidaymakers: a man in trunks and sunglasses, an older woman in
// a dress and sun hat, children, a tall thin man, teenagers, a stocky man...
const Look Cast[] = {
    {Build::Adult, Clothes::Trunks, Hair::Short, Headwear::Sunglasses},
    {Build::Broad, Clothes::Dress, Hair::Curly, Headwear::SunHat},
    {Build::Child, Clothes::Swimsuit, Hair::Ponytail, Headwear::None},
    {Build::TallThin, Clothes::ShirtAndShorts, Hair::Bald, Headwear::SunHat},
    {Build::Adult, Clothes::Swimsuit, Hair::Long, Headwear::Sunglasses},
    {Build::Stocky, Clothes::ShirtAndShorts, Hair::Short, Headwear::None},
    {Build::Child, Clothes::Trunks, Hair::Short, Headwear::None},
    {Build::Teen, Clothes::Dress, Hair::Long, Headwear::None},
    {Build::Broad, Clothes::ShirtAndShorts, Hair::Bald, Headwear::Sunglasses},
    {Build::Adult, Clothes::Dress, Hair::Ponytail, Headwear::HatAndSunglasses},
    {Build::TallThin, Clothes::Trunks, Hair::Curly, Headwear::None},
    {Build::Stocky, Clothes::Swimsuit, Hair::Long, Headwear::SunHat},
    {Build::Teen, Clothes::ShirtAndShorts, Hair::Curly, Headwear::Sunglasses},
};
// The number of entries in Cast, worked out from the array itself so the count stays right when
// entries are added.
constexpr int CastSize = static_cast<int>(sizeof(Cast) / sizeof(Cast[0]));

// Moves value towards target by at most step.
float approach(float value, float target, float step)
{
    // Never overshoots: with value 0.2, target 1 and step 0.3 the result is 0.5, while from 0.9 it
    // stops at exactly 1.
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

Look Bystanders::look(int index)
{
    // The second modulo brings negative indices into range: -1 gives (-1 + 13) % 13 = 12, the last
    // entry, and 14 gives 1.
    return Cast[((index % CastSize) + CastSize) % CastSize];
}

glm::vec4 Bystanders::lookUniform(int index)
{
    // The enums have no set values, so each one's float is its position in its declaration;
    // Cast[0] gives (0, 1, 0, 2).
    const Look l = look(index);
    return {static_cast<float>(l.build), static_cast<float>(l.clothes), static_cast<float>(l.hair),
            static_cast<float>(l.headwear)};
}

// A negative count is treated as zero people, and every reaction starts at zero.
Bystanders::Bystanders(int people) : reactions_(static_cast<std::size_t>(std::max(people, 0)), glm::vec3(0.0f)) {}

void Bystanders::walkStep(float stride)
{
    // A stride of zero keeps the last direction, so a pause in the walk does not start a turn.
    const int direction = stride > 0.0f ? 1 : (stride < 0.0f ? -1 : direction_);
    // Turning back halfway through a turn goes back the way it came.
    if (direction != direction_) turned_ = TurnSteps - turned_;
    direction_ = direction;
    turned_ = std::min(turned_ + 1, TurnSteps);
}

float Bystanders::facing() const
{
    // The count runs linearly from -direction at 0 steps to +direction at TurnSteps: with
    // direction 1 and 6 of 12 steps the result is 0, halfway through the turn.
    return static_cast<float>(direction_) * (2.0f * static_cast<float>(turned_) / TurnSteps - 1.0f);
}

void Bystanders::advance(float seconds, glm::vec2 pig, bool streaming, const std::vector<glm::vec2>& people)
{
    // When usableStep gives zero for this time, the update is skipped and every reaction stays as
    // it was.
    if (usableStep(seconds) == 0.0f) return;
    // A share of 1/EaseSeconds per second, so 0.1 s moves each weight about 0.286. Because the
    // easing is linear up to the target, splitting the time into more frames ends at the same
    // place.
    const float step = seconds / EaseSeconds;
    // Only people present in both lists are updated; any extra reaction entries are left as they
    // were.
    for (std::size_t i = 0; i < reactions_.size() && i < people.size(); ++i) {
        const float distance = glm::length(people[i] - pig);
        glm::vec3 target(0.0f);
        // Ducking under the stream wins over pointing; beyond PointReach the target is all zeros,
        // so every reaction wears off. Even indices shield the head and odd ones cringe.
        if (streaming && distance < DuckReach)
            // Some duck under their arms, the others cringe away from it.
            (i % 2 == 0 ? target.y : target.z) = 1.0f;
        else if (distance < PointReach) target.x = 1.0f;
        glm::vec3& r = reactions_[i];
        // Each weight eases on its own, so going from pointing to shielding lowers x while y rises
        // at the same rate.
        r = {approach(r.x, target.x, step), approach(r.y, target.y, step), approach(r.z, target.z, step)};
    }
}

glm::vec4 Bystanders::act(int index) const
{
    // An index outside the list gets zero reactions but still the shared facing.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < reactions_.size();
    const glm::vec3 r = known ? reactions_[static_cast<std::size_t>(index)] : glm::vec3(0.0f);
    return {facing(), r.x, r.y, r.z};
}

} // namespace Skyhog::Game
