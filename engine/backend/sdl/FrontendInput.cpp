// The window system's events: into the engine's input feed, the window's own keys, and the events
// tests and scripts put on the queue.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/backend/sdl/FrontendImpl.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/EventSystem.h"

namespace engine::sdl {

namespace {
// Lowercases SDL's key names, so "Left Alt" becomes "left alt", the form OnFed compares against.
// The cast to unsigned char matters because tolower is undefined for negative values, which bytes
// above 127 can be.
std::string KeyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}
}  // namespace

void Frontend::Impl::Pause(bool on) {
    // Losing focus and being minimised can both be reported for one switch away. The second call
    // ends here, so the pause and its log line happen once per change.
    if (on == paused) return;
    paused = on;
    Time::SetPaused(Time::kWindowPause, on);
    // The mixer is optional, so the clock is paused with or without sound.
    if (mixer) mixer->SetPaused(on);
    Log::Info(on ? "window in the background: game paused" : "window back: game resumed");
}

// A real key goes into the engine's input feed like any other; the window's own keys are
// taken from the feed (OnFed), so a scripted or replayed key does what a real one does.
void Frontend::Impl::HandleKey(const SDL_KeyboardEvent& k, bool down) {
    const std::string name = KeyName(k.keysym.sym);
    if (!down) {
        // Releases leave before the repeat and focus checks, so a key let go is reported whatever
        // has the focus.
        InputFeed::KeyUp(name);
        return;
    }
    // Only the first press of a held key reaches KeyDown. Without this test, holding F11 would
    // count a fullscreen toggle for every repeat.
    if (k.repeat == 0) {
        InputFeed::KeyDown(name);
        return;
    }
    // A held key's repeats edit a focused field; the first press types through the feed.
    if (auto* es = engine.FindModule<EventSystem>(); es && es->focused()) {
        // Only backspace and return need help here, since they produce no SDL_TEXTINPUT event.
        // Repeated letters arrive as text events and are typed by Handle.
        if (k.keysym.sym == SDLK_BACKSPACE) InputFeed::Type("\b");
        if (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) InputFeed::Type("\n");
    }
}

void Frontend::Impl::OnFed(const InputSystem::Fed& f) {
    using Kind = InputSystem::Fed::Kind;
    // Releases are let through as well as presses, because the count of held Alt keys needs both.
    if (f.kind != Kind::KeyDown && f.kind != Kind::KeyUp) return;
    const bool down = f.kind == Kind::KeyDown;
    if (f.text == "left alt" || f.text == "right alt") {
        // Counts both Alt keys: left down gives 1, right down 2, left up 1, so Alt still reads as
        // held. The floor at 0 covers a release that comes after a focus loss cleared the count;
        // at -1 the next Alt press would only bring it back to 0 and Alt+Return would be missed.
        altsHeld = std::max(0, altsHeld + (down ? 1 : -1));
        return;
    }
    // From here on only presses act, so one tap of a window key does its work once.
    if (!down) return;
    // Acted on at the next event poll, outside any frame: fullscreen changes the screen size.
    if (f.text == "f11" || (altsHeld > 0 && f.text == "return"))
        ++pendingFullscreen;
    else if (f.text == "f3")
        overlay = !overlay;
    else if (f.text == "f12")
        ++pendingShots;
}

// Clears open on a close request and never sets it, so a later event in the same poll cannot undo
// the close.
void Frontend::Impl::HandleWindowEvent(const SDL_WindowEvent& w, bool& open) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE:
            open = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // Both size events may come for a single resize. Handling it twice does no harm, as
            // UpdateDrawable reads the current sizes afresh instead of using the event's.
            UpdateDrawable();
            geometryDirty = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
            // A drag sends many of these, so the move is only marked here; SaveGeometry, called at
            // the end of PollEvents, decides when to store it.
            geometryDirty = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            altsHeld = 0;  // an Alt+Tab away may never bring its Alt's release
            Pause(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            Pause(false);
            break;
        default:
            break;
    }
}

// The first finger down is the primary pointer until it lifts.
void Frontend::Impl::HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    // SDL gives finger positions as fractions from 0 to 1 with y downwards, while the feed takes
    // drawable pixels with y upwards. On a 1920x1080 drawable, (0.25, 0.25) becomes (480, 810).
    const glm::vec2 p{f.x * static_cast<float>(drawable.x), (1 - f.y) * static_cast<float>(drawable.y)};
    if (type == SDL_FINGERDOWN) {
        // Every finger is counted, though only the primary one moves the pointer.
        ++fingers;
        InputFeed::SetTouchCount(fingers);
        // primaryFinger is just a flag, 1 while a primary finger is down and -1 otherwise; which
        // finger it is stands in primaryId.
        if (primaryFinger < 0) {
            primaryFinger = 1;
            primaryId = f.fingerId;
            InputFeed::PointerDown(p.x, p.y);
        }
    } else if (type == SDL_FINGERUP) {
        // The floor keeps the count from going negative when a lift arrives whose press was not
        // counted.
        fingers = std::max(0, fingers - 1);
        InputFeed::SetTouchCount(fingers);
        if (primaryFinger >= 0 && f.fingerId == primaryId) {
            // Fingers still down are not promoted when the primary lifts. The pointer stays up
            // until a new finger lands.
            primaryFinger = -1;
            InputFeed::PointerUp(p.x, p.y);
        }
    } else if (primaryFinger >= 0 && f.fingerId == primaryId) {
        InputFeed::PointerMove(p.x, p.y);
    }
}

// The meaning of d.which depends on the event: a device index when a controller is added, a
// joystick instance id when it is removed. That is why opening uses it directly and removal has to
// search.
void Frontend::Impl::HandleController(const SDL_ControllerDeviceEvent& d, Uint32 type) {
    if (type == SDL_CONTROLLERDEVICEADDED) {
        // A controller that cannot be opened is skipped, so the list holds no null entries.
        if (SDL_GameController* c = SDL_GameControllerOpen(d.which)) {
            controllers->open.push_back(c);
            Log::Infof("controller attached: {}", SDL_GameControllerName(c));
        }
        return;
    }
    for (size_t i = 0; i < controllers->open.size(); ++i) {
        SDL_GameController* c = controllers->open[i];
        // Compares instance ids because they stay with a controller while it is attached, whereas
        // its place in this list shifts as others are erased.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == d.which) {
            SDL_GameControllerClose(c);
            // The erase shifts the later entries, so the loop ends right after it; one removal
            // event concerns one controller.
            controllers->open.erase(controllers->open.begin() + static_cast<long>(i));
            return;
        }
    }
}

void Frontend::Impl::Handle(const SDL_Event& e, bool& open) {
    // The label layer sees each event first, but does not consume it: the switch below runs in
    // either case.
    if (labels) labels->ProcessEvent(e);
    switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window, open);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report touches as mouse events. Those are dropped here and in the
            // motion case, since HandleFinger already handles the touch and the pointer would
            // otherwise be pressed twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 p = ToDrawable(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                InputFeed::PointerDown(p.x, p.y);
            else
                InputFeed::PointerUp(p.x, p.y);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p = ToDrawable(e.motion.x, e.motion.y);
            InputFeed::PointerMove(p.x, p.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(e.tfinger, e.type);
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key, true);
            break;
        case SDL_KEYUP:
            HandleKey(e.key, false);
            break;
        case SDL_TEXTINPUT:
            InputFeed::Type(e.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            HandleController(e.cdevice, e.type);
            break;
        default:
            break;
    }
}

// Empties the event queue first, then acts on what the events asked for: fullscreen switches, text
// input, geometry. The result is false only for the poll that saw the close or quit event, as open
// starts out true on each call.
bool Frontend::PollEvents() {
    Impl& m = *impl_;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.Handle(e, open);
    // Each counted press is one toggle, so two presses within one poll switch there and back.
    for (; m.pendingFullscreen > 0; --m.pendingFullscreen) m.ToggleFullscreen();
    // Typing goes to a focused input field through the window system's text input.
    const auto* es = m.engine.FindModule<EventSystem>();
    const bool wantText = es && es->focused();
    // SDL is told only when the focus state changes, not on every poll.
    if (wantText != m.textInput) {
        m.textInput = wantText;
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // Not forced, so while the window is being dragged the store is written at most about once a
    // second.
    m.SaveGeometry(false);
    return open;
}

// Takes window points from the top left, like a real click, because Handle passes them through
// ToDrawable. The event is only queued and takes effect at the next PollEvents; which is 0 so that
// it is not taken for a touch.
void Frontend::PushMouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(impl_->window.get());
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void Frontend::PushMouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(impl_->window.get());
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void Frontend::PushFinger(float nx, float ny, bool down) { PushFingerEvent(down ? SDL_FINGERDOWN : SDL_FINGERUP, nx, ny); }

void Frontend::PushFingerMove(float nx, float ny) { PushFingerEvent(SDL_FINGERMOTION, nx, ny); }

// Takes fractions from 0 to 1 with y downwards, which HandleFinger scales and flips. The finger id
// is fixed, so pushed events all speak for the same finger.
void Frontend::PushFingerEvent(unsigned type, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

// The zeroed event leaves repeat at 0, so each pushed press counts as a first press in HandleKey.
void Frontend::PushKey(std::string_view keyName, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(impl_->window.get());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Copied into a std::string because SDL needs a terminated name and a string_view need not
    // have one.
    e.key.keysym.sym = SDL_GetKeyFromName(std::string(keyName).c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

// Takes the same path as a real focus change, so pushing a loss pauses the game and clears the
// held Alt count.
void Frontend::PushFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(impl_->window.get());
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void Frontend::PushText(std::string_view text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(impl_->window.get());
    // The event carries its text in a fixed array. Longer text is cut to fit, with one byte kept
    // for the terminating zero.
    const size_t n = std::min(text.size(), sizeof(e.text.text) - 1);
    std::memcpy(e.text.text, text.data(), n);
    e.text.text[n] = 0;
    SDL_PushEvent(&e);
}

}  // namespace engine::sdl
