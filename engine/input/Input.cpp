/*
 * Answers input queries by forwarding them to the InputSystem module of the current engine, looked
 * up anew on each call, so no state is kept here.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem& Sys() { return Engine::Current().Module<InputSystem>(); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return Sys().ButtonDown(button); }
bool Input::GetMouseButton(int button) { return Sys().ButtonHeld(button); }
bool Input::GetMouseButtonUp(int button) { return Sys().ButtonUp(button); }
glm::vec3 Input::mousePosition() { return glm::vec3(Sys().pointer(), 0); }
bool Input::GetKeyDown(std::string_view name) { return Sys().KeyWentDown(name); }
bool Input::GetKey(std::string_view name) { return Sys().KeyHeld(name); }
bool Input::GetKeyUp(std::string_view name) { return Sys().KeyWentUp(name); }
bool Input::anyKey() { return Sys().AnyKeyHeld(); }
bool Input::anyKeyDown() { return Sys().AnyKeyDown(); }
// The reference is to InputSystem's own buffer, which its EndFrame clears: copy the text to keep
// it past the frame.
const std::string& Input::inputString() { return Sys().typed(); }
int Input::touchCount() { return Sys().touchCount(); }

}  // namespace engine
