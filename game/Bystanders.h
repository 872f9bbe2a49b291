// Who the people on the beach are and what they do. Every person wears a
// look of their own (build, clothes, hair, hat or sunglasses: no two of the
// thirteen alike), turns to face the way the walk goes, and reacts to the
// pig: looks up and points when it flies close, and shields the head or
// cringes when the stream comes down near. The vertex shaders draw all of
// it from two vec4s a person (look() and act()); this class only decides.
//
// Time: the turn follows the walk's own steps (WorldPace), the reactions ease
// in and out by seconds of game time, moving a fixed share of the way per
// second, so ten frames of 0.1 s and a thousand of 0.001 s end alike.
// No OpenGL.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Skyhog::Game {

// The numbers the shaders know (common/pose.glsl).
enum class Build { Adult, TallThin, Child, Broad, Stocky, Teen };
enum class Clothes { ShirtAndShorts, Trunks, Swimsuit, Dress };
enum class Hair { Short, Curly, Long, Ponytail, Bald };
enum class Headwear { None, SunHat, Sunglasses, HatAndSunglasses };

struct Look {
    Build build;
    Clothes clothes;
    Hair hair;
    Headwear headwear;
};

class Bystanders {
public:
    // Where the pig makes a person look up and point, and where the stream
    // coming down makes them shield the head or cringe (world units, across
    // the ground from the pig).
    static constexpr float PointReach = 7.0f;
    static constexpr float DuckReach = 4.5f;
    // Seconds a reaction takes to come on fully, or to wear off.
    static constexpr float EaseSeconds = 0.35f;
    // WorldPace steps a person takes to turn round when the walk turns back.
    static constexpr int TurnSteps = 12;

    // The look of person `index` in the world's order (it repeats past the table).
    static Look look(int index);
    // The look as the shaders read it: build, clothes, hair, headwear.
    static glm::vec4 lookUniform(int index);

    explicit Bystanders(int people);

    // One step of the walk (one WorldPace step), which moved everybody by
    // `stride` along x: a change of sign turns everybody round over TurnSteps.
    void walkStep(float stride);
    // Eases everybody's reactions towards what the pig does: `pig` and
    // `people` are x and z on the ground (people in index order), `streaming`
    // whether the stream is coming down under the pig.
    void advance(float seconds, glm::vec2 pig, bool streaming, const std::vector<glm::vec2>& people);

    // For person `index`: where it faces (-1 along -x, +1 along +x, between
    // while turning, through facing +z), and how far (0..1) it points, shields
    // its head and cringes. Eased in and out by the shader.
    glm::vec4 act(int index) const;
    float facing() const;

private:
    int direction_ = 1;
    int turned_ = TurnSteps;           // walk steps since the last turn, up to TurnSteps
    std::vector<glm::vec3> reactions_; // point, shield, cringe
};

} // namespace Skyhog::Game
