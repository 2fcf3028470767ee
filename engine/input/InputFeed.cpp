/*
 * Passes input on to the InputSystem module of the current engine, which applies it at once
 * between frames and queues it while a frame runs.
 */
#include "engine/input/InputFeed.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem& Feed() { return Engine::Current().Module<InputSystem>(); }
}  // namespace

void InputFeed::PointerDown(float x, float y, int button) { Feed().PointerDown({x, y}, button); }
void InputFeed::PointerUp(float x, float y, int button) { Feed().PointerUp({x, y}, button); }
void InputFeed::PointerMove(float x, float y) { Feed().PointerMove({x, y}); }
void InputFeed::KeyDown(std::string_view name) { Feed().KeyDown(name); }
void InputFeed::KeyUp(std::string_view name) { Feed().KeyUp(name); }
void InputFeed::Type(std::string_view text) { Feed().Type(text); }
void InputFeed::SetTouchCount(int count) { Feed().SetTouchCount(count); }

// From a released button 0, the frame reads both down and up, but not held. The press must come
// first: a release of a button that is not held is ignored.
void InputFeed::Tap(float x, float y) {
    PointerDown(x, y);
    PointerUp(x, y);
}

}  // namespace engine
