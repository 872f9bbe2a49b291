/*
 * Returns 0 samples when the renderer name is empty or contains any of the software renderers'
 * names below, compared in lower case, and SmoothEdgeSamples otherwise.
 */
#include "app/SampleChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Skyhog::App {

int samplesFor(std::string_view renderer)
{
    std::string name(renderer);
    // Lower-casing first lets names such as "LLVMpipe" or "Software Rasterizer" match the
    // lower-case signatures.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The software renderers that the drivers on a desktop may fall back to.
    constexpr std::array<std::string_view, 5> Software = {"llvmpipe", "softpipe", "lavapipe", "swrast",
                                                          "software rasterizer"};
    const bool software = std::any_of(Software.begin(), Software.end(),
                                      [&](std::string_view sign) { return name.find(sign) != std::string::npos; });
    return software || name.empty() ? 0 : SmoothEdgeSamples;
}

} // namespace Skyhog::App
