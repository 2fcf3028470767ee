#include "engine/input/InputFeed.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem& Sys() { return Engine::Current().Module<InputSystem>(); }
}  // namespace

void InputFeed::PointerDown(float x, float y, int button) { Sys().PointerDown({x, y}, button); }
void InputFeed::PointerUp(float x, float y, int button) { Sys().PointerUp({x, y}, button); }
void InputFeed::PointerMove(float x, float y) { Sys().PointerMove({x, y}); }
void InputFeed::KeyDown(std::string_view name) { Sys().KeyDown(name); }
void InputFeed::KeyUp(std::string_view name) { Sys().KeyUp(name); }
void InputFeed::Type(std::string_view text) { Sys().Type(text); }
void InputFeed::SetTouchCount(int count) { Sys().SetTouchCount(count); }

void InputFeed::Tap(float x, float y) {
    PointerDown(x, y);
    PointerUp(x, y);
}

}  // namespace engine
