#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

// A player's pointer on the game's screens, through the engine's input feed: presses at a point,
// and clicks on buttons and input fields that a player could make: a widget that is hidden, not
// interactable, off the screen or covered at its centre is not pressed, and the reason is said.
// Frames run through the given function, so the same clicks work headless and in the window
// (where each frame is drawn too); the session runner and the screen tests click with it.
class PlayerPointer {
  public:
    // Frames a widget gets to become active and interactable before a click fails.
    static constexpr int kSettleFrames = 10;

    // `frame` runs one frame; false once no more frames can run (the window was closed).
    explicit PlayerPointer(std::function<bool()> frame) : frame_(std::move(frame)) {}

    // The objects of the loaded scenes, active or not, that match `name`, in scene order (under
    // `under` only, when given): "Play" matches an object named Play, "Map/Back" an object whose
    // path ends in those names.
    static std::vector<engine::SceneObject*> Named(const std::string& name, const engine::SceneObject* under = nullptr);
    // Inside the current engine's screen.
    static bool OnScreen(glm::vec2 p);

    // The pointer down at `p` for a frame, then up, and a frame to see the release.
    void Press(glm::vec2 p);
    // The first active, interactable button or input field named `name`. A player looks before
    // tapping, so a screen gets up to kSettleFrames frames to settle (items fading in); none, with
    // the reason, after that.
    const engine::Component* Clickable(const std::string& name, std::string& why);
    // Presses the widget at its centre, dragging the scroll view that holds it until it is in
    // sight first; false, with the reason, where a player's press would not reach it. A button
    // that did not take the press (it moved under the pointer) is pressed once more where it has
    // come to rest; when that does not reach it either, the click fails and says so.
    bool Click(const engine::Component& widget, const std::string& name, std::string& why);
    // Clickable, then Click.
    bool Click(const std::string& name, std::string& why);

  private:
    bool Frame() { return frame_(); }
    // One press at the widget's centre, after dragging it into sight.
    bool PressWidget(const engine::Component& widget, const std::string& name, std::string& why);

    std::function<bool()> frame_;
};
