#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Signal.h"

namespace engine {

class Engine;
class Behaviour;

// A pointer event as the UI event system sees it.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Move;
    glm::vec2 position{0, 0};  // screen pixels, origin at the bottom left
    int button = 0;            // 0: the primary pointer (first mouse button or first touch)
};

// The input state of each frame. Events fed between frames belong to the next frame; events fed
// during a frame (by a script) belong to the frame after it. "Went down / up this frame" and the
// typed characters clear when the frame ends.
//
// In the frame's pointer phase it first raises `pointerEvents` for that frame's pointer events, in
// the order they came (the UI event system subscribes here), then, when the primary pointer went
// down, sends the pointer-down hook to the components of the nearest collider under it as seen
// from the main camera (default ray-cast layers; whether the pointer is over UI does not matter).
class InputSystem final : public EngineModule {
  public:
    explicit InputSystem(Engine& engine);
    void PointerPhase() override;
    void EndFrame() override;

    Signal<const PointerEvent&> pointerEvents;

    // One call of the feed, as it came in. `number` is the button of pointer events and the count
    // of SetTouchCount; `text` the key name (lower case) or the typed characters.
    struct Fed {
        enum class Kind { Down, Up, Move, KeyDown, KeyUp, Type, Touches } kind;
        glm::vec2 position{0, 0};
        int number = 0;
        std::string text;
    };
    // Raised for every call of the feed, before it is applied or queued: recordings listen here.
    Signal<const Fed&> fed;
    // Feeds one recorded call again.
    void Feed(Fed f);

    // --- the feed (InputFeed forwards here) ------------------------------------------------------
    void PointerDown(const glm::vec2& p, int button);
    void PointerUp(const glm::vec2& p, int button);
    void PointerMove(const glm::vec2& p);
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    void Type(std::string_view text);
    void SetTouchCount(int n);

    // --- the state (Input reads here) ------------------------------------------------------------
    static constexpr int kButtons = 3;
    bool ButtonDown(int b) const { return b >= 0 && b < kButtons && down_[b]; }
    bool ButtonHeld(int b) const { return b >= 0 && b < kButtons && held_[b]; }
    bool ButtonUp(int b) const { return b >= 0 && b < kButtons && up_[b]; }
    const glm::vec2& pointer() const { return pointer_; }
    // Most frames no key is down: asked every frame, they say so without a call.
    bool KeyWentDown(std::string_view name) const { return !keysDown_.empty() && Has(keysDown_, name); }
    bool KeyHeld(std::string_view name) const { return !keysHeld_.empty() && Has(keysHeld_, name); }
    bool KeyWentUp(std::string_view name) const { return !keysUp_.empty() && Has(keysUp_, name); }
    bool AnyKeyHeld() const { return !keysHeld_.empty() || held_[0] || held_[1] || held_[2]; }
    bool AnyKeyDown() const { return !keysDown_.empty() || down_[0] || down_[1] || down_[2]; }
    const std::string& typed() const { return typed_; }
    int touchCount() const { return touchCount_; }

    // Whether a screen point is taken by something drawn over the world (the UI sets this): a press
    // there is the widget's, and reaches no collider behind it.
    std::function<bool(glm::vec2)> takenByOverlay;

    // A module whose `phases` only act on the frame's input (its pointer events, presses, typed
    // text) rests there while nothing is fed, and wakes with the first thing fed. It leaves before
    // it goes.
    void Follow(EngineModule& m, unsigned char phases);
    void Unfollow(EngineModule& m);

  private:
    using Queued = Fed;
    // `name` in `list`, letter case aside.
    static bool Has(const std::vector<std::string>& list, std::string_view name);
    void Apply(const Queued& q);
    void DeliverPointerDown();
    void SetQuiet(bool quiet);

    Engine& engine_;
    bool down_[kButtons] = {false, false, false};
    bool held_[kButtons] = {false, false, false};
    bool up_[kButtons] = {false, false, false};
    glm::vec2 pointer_{0, 0};
    std::vector<std::string> keysHeld_;
    std::vector<std::string> keysDown_;
    std::vector<std::string> keysUp_;
    std::string typed_;
    int touchCount_ = 0;
    std::vector<PointerEvent> frameEvents_;  // this frame's, raised in the pointer phase
    std::vector<Queued> queued_;             // fed during a frame, for the next one
    struct Follower {
        EngineModule* module;
        unsigned char phases;
    };
    std::vector<Follower> followers_;
    bool quiet_ = true;
};

}  // namespace engine
