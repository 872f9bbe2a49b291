// How many samples a pixel of the window gets: four, for smooth edges, where
// the driver renders on a graphics card, where they cost little; one where
// it renders in software on the processor (Mesa's llvmpipe and softpipe,
// which name themselves in GL_RENDERER; lavapipe under zink too), where four
// would double the main pass. Plain logic on the renderer's name.
#pragma once
#include <string_view>

namespace Skyhog::App {

inline constexpr int SmoothEdgeSamples = 4;

// The samples to ask the window for, given the GL_RENDERER string; 0 keeps
// the plain single-sampled window.
int samplesFor(std::string_view renderer);

} // namespace Skyhog::App
