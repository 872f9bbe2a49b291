// The window's size in pixels as the command line asks for it: the size the
// window opens at. The window may be resized afterwards; the viewport and
// every offscreen target then follow the framebuffer's size instead (see
// Application::followWindowSize and FrameRenderer::resize).
#pragma once
#include <cstdint>

namespace Skyhog {

class WindowSize {
public:
    WindowSize() = default;
    WindowSize(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

    std::int32_t getWidth() const { return width_; }
    std::int32_t getHeight() const { return height_; }

private:
    std::int32_t width_ = 1024;
    std::int32_t height_ = 768;
};

} // namespace Skyhog
