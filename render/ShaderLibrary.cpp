#include "render/ShaderLibrary.h"

#include "render/DataPaths.h"

#include <iostream>

namespace Skyhog {

ShaderLibrary::ShaderLibrary()
{
    for (std::string_view name : Names) {
        const std::string base = DataRoot + "Shaders/" + std::string(name);
        programs_.emplace(std::string(name), std::make_unique<ShaderProgram>(base + ".vert", base + ".frag"));
    }
    for (std::string_view name : SceneryBuilds) {
        const std::string base = DataRoot + "Shaders/" + std::string(name);
        sceneryPrograms_.emplace(
            std::string(name),
            std::make_unique<ShaderProgram>(base + ".vert", base + ".frag", "#define SCENERY_ONLY\n"));
    }
    std::cout << "shaders loaded" << std::flush;
}

ShaderLibrary::~ShaderLibrary() = default;

ShaderProgram* ShaderLibrary::get(const std::string& name) const
{
    return programs_.at(name).get();
}

ShaderProgram* ShaderLibrary::forScenery(const std::string& name) const
{
    const auto scenery = sceneryPrograms_.find(name);
    return scenery != sceneryPrograms_.end() ? scenery->second.get() : get(name);
}

} // namespace Skyhog
