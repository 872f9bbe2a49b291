// Builds every named GLSL program once, at start-up, from
// "../../Skyhog/Shaders/<name>.vert" and ".frag", in a fixed order, and hands
// them out by name. A few are also built a second time, with a definition
// that leaves out what some draws never need: software renderers work out
// both sides of a branch, so they would pay for it all the same. "Shadow" and
// "Depth" come without the people's posing and outfits, for every other
// model ("#define SCENERY_ONLY"), and "Island" as its own mirror image in the
// sea ("#define MIRROR_IMAGE") and as seen through it ("#define
// SEEN_THROUGH"). The library owns the programs; pointers stay valid until it
// is destroyed. Needs a current OpenGL context.
#pragma once
#include "render/ShaderProgram.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Skyhog {

class ShaderLibrary {
public:
    // The programs, in the order they are built.
    static constexpr std::array<std::string_view, 15> Names = {
        "SkyBox", "MainPig", "Test",       "LightTest", "Particle", "Island",     "Water", "Map",
        "Lamp",   "Text",    "DebugDepth", "Depth",     "Shadow",   "DebugWater", "Intro"};

    // Loads all fifteen programs, then writes "shaders loaded" (no line end).
    ShaderLibrary();
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // The builds of a program.
    enum class Build {
        Full,        // everything the files hold
        Scenery,     // for the models that are not people
        MirrorImage, // for the reflection pass
        SeenThrough, // for the refraction pass
    };
    struct SpecialBuild {
        std::string_view name;
        Build build;
        std::string_view definition;
    };
    static constexpr std::array<SpecialBuild, 4> SpecialBuilds = {{{"Shadow", Build::Scenery, "SCENERY_ONLY"},
                                                                   {"Depth", Build::Scenery, "SCENERY_ONLY"},
                                                                   {"Island", Build::MirrorImage, "MIRROR_IMAGE"},
                                                                   {"Island", Build::SeenThrough, "SEEN_THROUGH"}}};

    // The program stored under name, in the build asked for where it has
    // one (otherwise the full one); an unknown name throws std::out_of_range.
    ShaderProgram* get(const std::string& name, Build build = Build::Full) const;

private:
    std::map<std::pair<std::string, Build>, std::unique_ptr<ShaderProgram>> programs_;
};

} // namespace Skyhog
