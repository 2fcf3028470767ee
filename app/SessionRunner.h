#pragma once
#include <filesystem>
#include <ostream>
#include <string>

#include "app/EventLog.h"
#include "app/SessionScript.h"
#include "game/PlayerPointer.h"

namespace engine {
class Engine;
}

// What a session runs on: the headless engine, or the window.
class SessionHost {
  public:
    virtual ~SessionHost() = default;
    // One frame of `dt` seconds: the engine's frame, and in the window the drawing after it.
    virtual void Frame(double dt) = 0;
    // Writes what is shown to a PNG file. Without a picture (headless) returns false and says why
    // in `note`.
    virtual bool Screenshot(const std::filesystem::path& file, std::string& note) = 0;
    // False once the window has been closed: the session stops there.
    virtual bool open() const { return true; }
};

class HeadlessHost final : public SessionHost {
  public:
    explicit HeadlessHost(engine::Engine& engine) : engine_(engine) {}
    void Frame(double dt) override;
    bool Screenshot(const std::filesystem::path& file, std::string& note) override;

  private:
    engine::Engine& engine_;
};

// Runs a session script over the running game (main scene loaded), a frame of 1/60 s at a time
// whatever the host, so a session plays the same headless and in the window. Input goes in through
// the engine's input feed, as a player's would (PlayerPointer): a click presses and releases at the
// middle of the button's rectangle, a tap at a level object's position as the main camera sees it. A screen
// (menu, map, level, win, lose, settings) is "the screen" while it is shown, whatever is over it.
//
// Prints each command as it runs. Returns 0 when every expectation held (or at quit), 1 at the
// first command that failed, with its line and what it saw.
class SessionRunner {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    SessionRunner(SessionHost& host, std::ostream& out, std::ostream& err)
        : host_(host), out_(out), err_(err), pointer_([this] { return Frame(); }) {}

    int Run(const SessionScript& script);

    const EventLog& events() const { return log_; }

  private:
    // Runs one command; false with the reason when it failed.
    bool Do(const SessionCommand& c, std::string& why);
    void Frames(int n);
    // One frame while the host is open; false once it is closed.
    bool Frame();
    // Runs frames until `done` holds or `seconds` have passed; whether it held.
    template <class F>
    bool Until(double seconds, F&& done);
    bool FindEvent(const std::string& name);
    // A tool panel's button pressed by name, through the panels' own widgets.
    bool Press(const std::string& name, std::string& why);
    static constexpr int kPressFrames = 10;

    SessionHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    PlayerPointer pointer_;
    EventLog log_;
    size_t cursor_ = 0;  // events before it were taken by an earlier "wait until"
};
