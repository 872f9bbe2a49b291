// F11's full screen: the window goes full screen on the monitor it is on, at
// that monitor's own video mode (so the mode never changes), and comes back
// to its last size and place. The choice of monitor is plain logic
// (monitorUnder), tested without a display; toggle() asks GLFW.
#pragma once
#include <span>

struct GLFWwindow;

namespace Skyhog::App {

// A rectangle on the desktop, in screen coordinates.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The index of the monitor that shows the most of the window (the first one
// when it shows on none); -1 when there are no monitors.
int monitorUnder(const ScreenRect& window, std::span<const ScreenRect> monitors);

class FullScreen {
public:
    // Switches between the window and full screen.
    void toggle(GLFWwindow* window);
    bool on() const { return on_; }

private:
    bool on_ = false;
    ScreenRect windowed_; // where the window was and how large, to come back to
};

} // namespace Skyhog::App
