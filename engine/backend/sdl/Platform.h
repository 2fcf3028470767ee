#pragma once
// What differs between the desktop and the browser (WebAssembly, WebGL2) under the window
// frontend: one source file per target (PlatformDesktop.cpp, PlatformWeb.cpp), chosen by the build.
#include <functional>
#include <string>
#include <utility>

namespace engine::sdl::platform {

// The first line of every shader: GLSL 3.30 core on the desktop, GLSL ES 3.00 in the browser;
// the shaders' bodies are written to what both accept.
const char* GlslVersion();

// The library that finds the OpenGL functions, and its version (for --version).
std::pair<std::string, std::string> GlLoader();

// Before SDL_Init: the video drivers to try.
void ChooseVideoDriver();
// Before the window: the kind of OpenGL context to ask for.
void AskForContext();
// With the context current: the OpenGL functions found. An empty text, or why they are not.
std::string LoadGlFunctions();
// Smooth edges on a multisampled framebuffer (a WebGL canvas has them from its context).
void EnableMultisample();
// The size the window should open at when none is asked for; false: fit the display.
bool PreferredWindowSize(int& width, int& height);

// Calls `step` once a frame until it returns false; true then. In the browser it returns false at
// once and the frames run from the page's animation frames, so what `step` refers to must outlive
// the call (the page cannot be blocked, and unwinding the caller's stack would run its destructors).
bool RunFrameLoop(std::function<bool()> step);
// After a frame that took `spentMs`, when vsync does not pace the frames: rests for the rest of a
// frame (in the browser the page's animation frames pace them).
void RestAfterFrame(double spentMs);

}  // namespace engine::sdl::platform
