/*
 * Keeps up to MaxPopups score popups in a fixed array, oldest first. start appends one and drops
 * the oldest when full; advance ages them all and removes the expired ones. shown projects one
 * popup, risen by its age, into 800 x 600 text space with a fading opacity.
 */
#include "game/ScorePopups.h"

#include "game/GameStep.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace Skyhog::Game {

void ScorePopups::start(const glm::vec3& at)
{
    // When full, everything shifts down one, so the oldest entry at the front gives way and the
    // new one still goes last.
    if (count_ == MaxPopups) {
        std::move(popups_.begin() + 1, popups_.end(), popups_.begin());
        --count_;
    }
    popups_[static_cast<std::size_t>(count_++)] = Popup{at, 0.0f};
}

void ScorePopups::advance(float deltaTime)
{
    const float step = usableStep(deltaTime);
    for (int i = 0; i < count_; ++i) popups_[static_cast<std::size_t>(i)].age += step;
    // remove_if keeps the survivors at the front in their order, so the array stays oldest first.
    const auto alive = std::remove_if(popups_.begin(), popups_.begin() + count_,
                                      [](const Popup& popup) { return popup.age >= Lifetime; });
    count_ = static_cast<int>(alive - popups_.begin());
}

std::optional<glm::vec2> ScorePopups::toTextSpace(const glm::mat4& viewProjection, const glm::vec3& world)
{
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // The negated test also rejects a NaN w, and a point at or behind the eye has no place on
    // screen.
    if (!(clip.w > 1e-4f)) return std::nullopt;
    // Normalised device coordinates (-1..1 both ways, y up) stretched over 800 x 600.
    return glm::vec2((clip.x / clip.w + 1.0f) * 400.0f, (clip.y / clip.w + 1.0f) * 300.0f);
}

std::optional<ScorePopups::Shown> ScorePopups::shown(int i, const glm::mat4& viewProjection) const
{
    if (i < 0 || i >= count_) return std::nullopt;
    const Popup& popup = popups_[static_cast<std::size_t>(i)];
    const auto point = toTextSpace(viewProjection, popup.at + glm::vec3(0.0f, RiseSpeed * popup.age, 0.0f));
    if (!point) return std::nullopt;
    // Fully there for the first third, then fading out.
    const float t = popup.age / Lifetime;
    // For example, t = 0.5 gives 1 - (0.5 - 1/3) * 1.5 = 0.75, and the opacity reaches 0 at t = 1.
    const float opacity = t < 1.0f / 3.0f ? 1.0f : std::max(0.0f, 1.0f - (t - 1.0f / 3.0f) * 1.5f);
    return Shown{*point, opacity};
}

} // namespace Skyhog::Game
