/*
 * Builds every listed program in full from the shader folder, then each special build from the
 * same two files with its definition line added. It hands programs out by name and build, falling
 * back to the full build when the name has no such build.
 */
#include "render/ShaderLibrary.h"

#include "render/DataPaths.h"

#include <iostream>

namespace Skyhog {

ShaderLibrary::ShaderLibrary()
{
    for (std::string_view name : Names) {
        const std::string base = DataRoot + "Shaders/" + std::string(name);
        // Keys pair a name with a build, so one name can hold several programs.
        programs_.emplace(std::pair(std::string(name), Build::Full),
                          std::make_unique<ShaderProgram>(base + ".vert", base + ".frag"));
    }
    for (const SpecialBuild& special : SpecialBuilds) {
        const std::string base = DataRoot + "Shaders/" + std::string(special.name);
        const std::string definition = "#define " + std::string(special.definition) + "\n";
        programs_.emplace(std::pair(std::string(special.name), special.build),
                          std::make_unique<ShaderProgram>(base + ".vert", base + ".frag", definition));
    }
    std::cout << "shaders loaded" << std::flush;
}

ShaderLibrary::~ShaderLibrary() = default;

ShaderProgram* ShaderLibrary::get(const std::string& name, Build build) const
{
    const auto special = programs_.find(std::pair(name, build));
    // A build the name lacks, such as "Water" with MirrorImage, falls back to the full Water
    // program.
    return special != programs_.end() ? special->second.get() : programs_.at(std::pair(name, Build::Full)).get();
}

} // namespace Skyhog
