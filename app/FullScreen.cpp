/*
 * Picks the monitor that shows most of the window and switches it between windowed and full
 * screen. monitorUnder scores each monitor by the area it shares with the window. toggle() builds
 * each monitor's desktop rectangle from its position and current video mode, saves the window's
 * place and size in windowed_, then hands the window to the chosen monitor. The next toggle()
 * restores windowed_.
 */
#include "app/FullScreen.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <vector>

namespace Skyhog::App {
namespace {

long long overlap(const ScreenRect& a, const ScreenRect& b)
{
    const long long width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Rectangles that only touch or miss share no area; a window at 0,0 sized 800 by 600 against a
    // monitor at 1920,0 gives a width of 800 - 1920 = -1120, so 0.
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

int monitorUnder(const ScreenRect& window, std::span<const ScreenRect> monitors)
{
    if (monitors.empty()) return -1;
    // Starting at index 0 with a score of 0 makes the first monitor the answer when none overlaps,
    // and the strict comparison keeps the earlier of two equal scores.
    int best = 0;
    long long most = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const long long shown = overlap(window, monitors[i]);
        if (shown > most) {
            most = shown;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void FullScreen::toggle(GLFWwindow* window)
{
    if (on_) {
        glfwSetWindowMonitor(window, nullptr, windowed_.x, windowed_.y, windowed_.width, windowed_.height,
                             GLFW_DONT_CARE);
        on_ = false;
        return;
    }
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    std::vector<ScreenRect> areas;
    for (int i = 0; i < count; ++i) {
        ScreenRect area;
        glfwGetMonitorPos(monitors[i], &area.x, &area.y);
        // A monitor without a video mode keeps a zero size, so it overlaps nothing.
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[i])) {
            area.width = mode->width;
            area.height = mode->height;
        }
        areas.push_back(area);
    }
    glfwGetWindowPos(window, &windowed_.x, &windowed_.y);
    glfwGetWindowSize(window, &windowed_.width, &windowed_.height);
    const int chosen = monitorUnder(windowed_, areas);
    if (chosen < 0) return; // no monitor to go full screen on
    const GLFWvidmode* mode = glfwGetVideoMode(monitors[chosen]);
    if (mode == nullptr) return;
    glfwSetWindowMonitor(window, monitors[chosen], 0, 0, mode->width, mode->height, mode->refreshRate);
    on_ = true;
}

} // namespace Skyhog::App
