/*
 * Shares one set of module state between the GLFW callbacks that install() attaches and the frame
 * code. Callbacks only set flags and key bits; the frame reads them with take functions that also
 * clear them, so each request is acted on once. Losing focus pauses only when settleFocus() runs
 * after a round of events; a mouse click resumes.
 */
#include "app/Input.h"

#include <GLFW/glfw3.h>

namespace Skyhog::App::Input {
namespace {

Game::KeyState keyState{};
// Holds keys pressed since the last frame, so a key pressed and released within one round of
// events still counts for that frame.
Game::KeyState tappedSinceFrame{};
bool firstCursorEvent = true;
bool pausedNow = false;
bool redrawWanted = false;
bool focusLeft = false; // the focus went away during this round of events
bool fullScreenAsked = false;
Game::FlightCamera* activeCamera = nullptr;

} // namespace

void install(GLFWwindow* window)
{
    glfwSetKeyCallback(window, onKey);
    glfwSetCursorPosCallback(window, onCursor);
    glfwSetScrollCallback(window, onScroll);
    glfwSetWindowFocusCallback(window, onFocus);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetWindowRefreshCallback(window, onRefresh);
}

void setCamera(Game::FlightCamera* camera)
{
    activeCamera = camera;
}

const Game::KeyState& keys()
{
    return keyState;
}

Game::KeyState takeFrameKeys()
{
    Game::KeyState frame{};
    // A frame sees a key held now or tapped since the last frame; clearing the taps makes each
    // press count once.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = keyState[i] || tappedSinceFrame[i];
    tappedSinceFrame = {};
    return frame;
}

bool firstCursor()
{
    return firstCursorEvent;
}

bool paused()
{
    return pausedNow;
}

void setPaused(GLFWwindow* window, bool paused)
{
    if (paused == pausedNow) return;
    pausedNow = paused;
    redrawWanted = true;
    if (window != nullptr) glfwSetInputMode(window, GLFW_CURSOR, paused ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_DISABLED);
    // On resume, the camera's cursor handling starts over from a first event, and taps made while
    // paused are dropped.
    if (!paused) {
        firstCursorEvent = true;
        tappedSinceFrame = {};
    }
}

void settleFocus(GLFWwindow* window)
{
    if (focusLeft) setPaused(window, true);
    focusLeft = false;
}

void requestRedraw()
{
    redrawWanted = true;
}

bool takeFullScreenToggle()
{
    const bool asked = fullScreenAsked;
    fullScreenAsked = false;
    return asked;
}

bool takeRedraw()
{
    const bool wanted = redrawWanted;
    redrawWanted = false;
    return wanted;
}

void onKey(GLFWwindow* window, int key, int, int action, int)
{
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(window, GLFW_TRUE);
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) fullScreenAsked = true;
    // Escape and F11 are checked first; other keys outside the array, such as GLFW_KEY_UNKNOWN
    // (-1), are ignored.
    if (key < 0 || key >= static_cast<int>(keyState.size())) return;
    if (action == GLFW_PRESS) {
        keyState[static_cast<std::size_t>(key)] = true;
        tappedSinceFrame[static_cast<std::size_t>(key)] = true;
    } else if (action == GLFW_RELEASE) keyState[static_cast<std::size_t>(key)] = false;
}

void onCursor(GLFWwindow*, double x, double y)
{
    // While paused the cursor is free and moves nothing.
    if (pausedNow) return;
    if (activeCamera != nullptr) firstCursorEvent = activeCamera->onCursor(x, y, firstCursorEvent);
}

void onScroll(GLFWwindow*, double, double yOffset)
{
    if (activeCamera != nullptr) activeCamera->onScroll(yOffset);
}

void onFocus(GLFWwindow*, int focused)
{
    // Regaining focus later in the same round clears the flag, so a quick loss and return does not
    // pause.
    focusLeft = !focused;
}

void onMouseButton(GLFWwindow* window, int, int action, int)
{
    if (action == GLFW_PRESS) setPaused(window, false);
}

void onRefresh(GLFWwindow*)
{
    redrawWanted = true;
}

} // namespace Skyhog::App::Input
