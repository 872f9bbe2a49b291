#version 330 core
// Shadow.vert - every ordinary model: pig, wings, sea floor, boat, palms, people.
// C++ supplies model (placement included), view, projection, lightSpaceMatrix
// and clipPlane; the mesh gives position / normal / texCoords at locations 0..2.

#include "common/scene_vertex.glsl"

// A person's outfit (see Shadow.frag), fixed per model and so worked out
// here rather than for every pixel: the shirt's and the shorts' hue turns
// as (cos, sin), the shirt's and the shorts' brightness, the skin tone per
// channel and the hair's and the hat's colours.
flat out vec2 ShirtTurn;
flat out vec2 ShortsTurn;
flat out float ShortsShade;
flat out float ShirtShade;
flat out vec3 SkinTone;
flat out vec3 HairColour;
flat out vec3 HatColour;
// 1 where the clothes leave the skin bare (Shadow.frag shows skin over 0.5):
// a bare chest over trunks, bare arms and legs, a swimsuit's shoulders.
out float Bare;
// 1 where the shorts' cloth is a swimsuit's, in the shirt's colour.
flat out float SuitBottom;

// SCENERY_ONLY: the build for every model but the people, which bends the
// pig's wings as they beat (common/wing_flex.glsl) and skips the people's
// posing and outfits altogether (a software renderer works out both sides of
// a branch, so the scenery would pay for them).
#ifdef SCENERY_ONLY
#include "common/wing_flex.glsl"
#else
#include "common/pose.glsl"

// Black, dark brown, brown, blonde, auburn, grey (times the pale hair texture).
const vec3 HAIR_COLOURS[6] = vec3[6](vec3(0.1, 0.085, 0.08), vec3(0.3, 0.18, 0.1), vec3(0.55, 0.36, 0.2),
                                     vec3(1.0, 0.85, 0.52), vec3(0.7, 0.3, 0.12), vec3(0.85, 0.84, 0.8));
// Straw, white, red, navy (times the straw texture).
const vec3 HAT_COLOURS[4] = vec3[4](vec3(1.0), vec3(1.08, 1.12, 1.3), vec3(0.95, 0.35, 0.3), vec3(0.3, 0.38, 0.6));
const float BROAD = 3.0;   // the older ones, grey-haired

// Whether the clothes leave this vertex of the unposed model bare: trunks
// end at the middle of the thigh (the shorts' lower ring is bare, the upper
// one not), a swimsuit at the top of the chest, and only a shirt has sleeves.
float bareSkin(float part, vec3 p, float u)
{
    float clothes = personLook.y;
    bool shirt = u < 2.0 * PERSON_BAND;
    bool leg = part == LEFT_LEG || part == RIGHT_LEG;
    bool arm = part == LEFT_ARM || part == RIGHT_ARM;
    bool bare = (arm && clothes != 0.0) || (leg && clothes == TRUNKS && p.y < 0.7 * METRE) ||
                (leg && (clothes == SWIMSUIT || clothes == A_DRESS)) ||
                (part == TORSO && clothes == TRUNKS && shirt) ||
                (part == TORSO && clothes == SWIMSUIT && p.y > 1.3 * METRE);
    return bare ? 1.0 : 0.0;
}
#endif

void main()
{
#ifdef SCENERY_ONLY
    vec3 p = position;
    vec3 modelNormal = normal;
    flexWing(p, modelNormal, texCoords.x);
    placeSceneVertex(p, modelNormal);
    ShirtTurn = ShortsTurn = vec2(1.0, 0.0);
    ShortsShade = ShirtShade = 1.0;
    SkinTone = HairColour = HatColour = vec3(1.0);
    Bare = SuitBottom = 0.0;
#else
    float variety = personVariety(model);
    bool person = texCoords.x >= PERSON_BAND;
    vec3 p = position;
    vec3 modelNormal = normal;
    float part = floor(texCoords.y * 0.5);
    Bare = person ? bareSkin(part, position, texCoords.x) : 0.0;
    SuitBottom = person && personLook.y == SWIMSUIT ? 1.0 : 0.0;
    if (person) posePerson(p, modelNormal, part, variety, model[3].x, length(model[0].xyz));
    placeSceneVertex(p, modelNormal);
    if (person) {
        // 31 spreads the thirteen shirts' hues at least 9 degrees apart.
        float shirtAngle = 6.2832 * fract(variety * 31.0);
        float shortsAngle = 6.2832 * fract(variety * 7.0);
        ShirtTurn = vec2(cos(shirtAngle), sin(shirtAngle));
        ShortsTurn = vec2(cos(shortsAngle), sin(shortsAngle));
        ShortsShade = mix(0.7, 1.15, fract(variety * 3.0));
        ShirtShade = mix(0.75, 1.2, fract(variety * 11.0));
        float tone = mix(0.45, 1.0, fract(variety * 13.0));
        SkinTone = vec3(tone, pow(tone, 1.15), pow(tone, 1.3));
        HairColour = HAIR_COLOURS[personLook.x == BROAD ? 5 : int(fract(variety * 28.0) * 5.0)];
        HatColour = HAT_COLOURS[int(fract(variety * 39.0) * 4.0)];
    } else {
        ShirtTurn = ShortsTurn = vec2(1.0, 0.0);
        ShortsShade = ShirtShade = 1.0;
        SkinTone = HairColour = HatColour = vec3(1.0);
    }
#endif
}
