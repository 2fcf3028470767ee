/*
 * Plays a parsed script against the running game, one command after another. Run prints a command,
 * hands it to Do, and stops at the first one that returns false or throws; the reason travels back
 * through `why`. Do feeds input, steps frames or reads the state of the game, by the command's
 * kind. Game time moves in fixed steps of kFrame through the host, so waits are counted in frames
 * and not read off a clock. The event log and its cursor are shared by the event waits, so the
 * order of those commands matters.
 */
#include "app/SessionRunner.h"

#include "game/Editor/LevelEditorMode.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/ToolUi.h"
#include "engine/ui/UiScreen.h"

using Kind = SessionCommand::Kind;

namespace {

// %g drops trailing zeros, so messages read "30" or "2.5" and not "30.000000".
std::string Secs(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", s);
    return b;
}

// Rounded to whole pixels for messages only; the callers test and press the unrounded position.
std::string Point(glm::vec2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.0f, %.0f)", p.x, p.y);
    return b;
}

// An empty list becomes the bare word none, which can't be mistaken for a quoted screen list.
std::string ShownScreens() {
    const std::string s = engine::UiScreen::ShownList();
    return s.empty() ? std::string("none") : SessionScript::Quote(s);
}

// The stored value as text, by the kind it was stored with; false when the key is not stored.
bool Stored(const engine::SettingsStore& s, const std::string& key, std::string& text, char& kind) {
    // Checked first because the reads below answer with a default for a missing key, which would
    // look like an entry of another kind.
    if (!s.HasKey(key)) return false;
    // An entry read as another kind gives the default: two defaults tell the kind apart.
    const int i1 = s.GetInt(key, INT_MIN), i2 = s.GetInt(key, INT_MAX);
    // A stored 7 answers 7 to both reads, so they agree. An entry of another kind gives INT_MIN
    // and INT_MAX, which differ, and the float test comes next.
    if (i1 == i2) {
        text = std::to_string(i1);
        kind = 'i';
        return true;
    }
    const float f1 = s.GetFloat(key, -1.0f), f2 = s.GetFloat(key, 1.0f);
    if (f1 == f2) {
        char b[32];
        // Nine significant digits are enough to bring back the same float: 0.1f is written as
        // 0.100000001 and reads back as 0.1f.
        std::snprintf(b, sizeof b, "%.9g", static_cast<double>(f1));
        text = b;
        kind = 'f';
        return true;
    }
    // Neither number test matched, so the entry is taken as a string.
    text = s.GetString(key, "");
    kind = 's';
    return true;
}

// Strings must match exactly. Numbers are compared by value, so a stored 2 matches an expected
// "2.0" but not "2.5". Floats are compared after narrowing both sides: "0.1" and the stored text
// "0.100000001" are different doubles but the same float. Text that doesn't read as a number never
// matches a numeric entry.
bool SameStored(const std::string& stored, char kind, const std::string& expected) {
    if (kind == 's') return stored == expected;
    double a = 0, b = 0;
    auto num = [](const std::string& s, double& v) { return engine::ReadFloat(s, v); };
    if (!num(stored, a) || !num(expected, b)) return false;
    return kind == 'i' ? a == b : static_cast<float>(a) == static_cast<float>(b);
}

}  // namespace

void HeadlessHost::Frame(double dt) {
    engine_.Frame(dt);
    // Where no window draws the tool panels, a press asked for by name still needs their pass.
    if (auto* tools = engine_.FindModule<engine::ToolPanels>();
        tools && !tools->empty() && tools->pressState() == engine::ToolPanels::PressState::Waiting) {
        // The pass runs after the engine's frame and only while a press is waiting, so ordinary
        // headless frames don't pay for the panels.
        engine::NullToolUi ui;
        tools->Run(ui);
    }
}

// Asks for the widget by name, steps a frame so the panels get a pass, then looks at the press
// state. It tries for up to kPressFrames frames, and on failure `why` lists the widgets the panels
// have.
bool SessionRunner::Press(const std::string& name, std::string& why) {
    auto* tools = engine::Engine::Current().FindModule<engine::ToolPanels>();
    if (!tools || tools->empty()) {
        why = "no tool panels are open (start the game with --edit)";
        return false;
    }
    // A widget may come a frame or two later (the panel of what a click just selected).
    for (int tries = 0; tries < kPressFrames; ++tries) {
        // The request is made again on each try, before the frame that may answer it.
        tools->Press(name);
        if (!Frame()) break;
        if (tools->pressState() == engine::ToolPanels::PressState::Pressed) {
            Frames(1);  // what the press asked for runs in the tool's next frame
            return true;
        }
    }
    // Each widget name is listed once. The search includes the quotes, so "Save" is still added
    // when "Save as" is already in the list.
    std::string shown;
    for (const std::string& w : tools->widgets())
        if (shown.find(SessionScript::Quote(w)) == std::string::npos)
            shown += (shown.empty() ? "" : ", ") + SessionScript::Quote(w);
    why = "no button or checkbox " + SessionScript::Quote(name) + " in the tool panels (they show " +
          (shown.empty() ? std::string("none") : shown) + ")";
    return false;
}

// Returning false is not a failed command: Do prints the note and carries on, so one script runs
// on either host.
bool HeadlessHost::Screenshot(const std::filesystem::path&, std::string& note) {
    note = "skipped: headless, there is no picture to take";
    return false;
}

// Stops early when the host closes. Callers aren't told, and Run notices before the next command.
void SessionRunner::Frames(int n) {
    for (int i = 0; i < n && Frame(); ++i) {}
}

bool SessionRunner::Frame() {
    if (!host_.open()) return false;
    host_.Frame(kFrame);
    return true;
}

template <class F>
bool SessionRunner::Until(double seconds, F&& done) {
    // Rounded to the nearest frame: 2.5 s is 150 frames. A time under half a frame gives 0 frames,
    // which leaves just the check at the end.
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames && host_.open(); ++i) {
        // Tested before each frame, so a condition that already holds costs no game time.
        if (done()) return true;
        host_.Frame(kFrame);
    }
    // The last look covers what the final frame brought about, and the case where the host closed
    // during the wait.
    return done();
}

bool SessionRunner::FindEvent(const std::string& name) {
    // The search starts at the cursor and not at the end of the log, so an event posted between
    // two waits still counts for the second one.
    for (size_t i = cursor_; i < log_.entries.size(); ++i)
        if (EventLog::Name(log_.entries[i].type) == name) {
            // Moves past the match, which also gives up the events before it. With A, B, A in the
            // log, waiting for B sets the cursor to 2, and a wait for A then takes the second A. A
            // search that finds nothing leaves the cursor alone.
            cursor_ = i + 1;
            return true;
        }
    return false;
}

int SessionRunner::Run(const SessionScript& script) {
    // Listening has to start before the first command, or events that command posts would be
    // missing from the log that later waits search.
    log_.Listen();
    for (const SessionCommand& c : script.commands) {
        const std::string where = script.shown + ":" + std::to_string(c.line) + ": ";
        // endl flushes, so the command is already visible while it runs, even if it takes long or
        // the process dies in it.
        out_ << where << c.source << std::endl;
        // Comes before the quit test, so a window closed early gives 1 even when the next command
        // is quit.
        if (!host_.open()) {
            err_ << where << c.source << ": FAILED: the window was closed\n";
            return 1;
        }
        if (c.kind == Kind::Quit) {
            out_ << "session " << script.shown << ": quit\n";
            return 0;
        }
        std::string why;
        bool ok = false;
        try {
            // An exception from a command counts as its failure, with the exception's text as the
            // reason, so it is reported with the script line like other failures.
            ok = Do(c, why);
        } catch (const std::exception& e) { why = e.what(); }
        if (!ok) {
            err_ << where << c.source << ": FAILED: " << why << std::endl;
            return 1;
        }
    }
    out_ << "session " << script.shown << ": " << script.commands.size() << " commands, every expectation held\n";
    return 0;
}

bool SessionRunner::Do(const SessionCommand& c, std::string& why) {
    switch (c.kind) {
        case Kind::Click:
            return pointer_.Click(c.name, why);
        case Kind::TapName: {
            // Level objects first: the level clone lives under "[LEVELS]".
            std::vector<engine::SceneObject*> found;
            for (engine::SceneObject* levels : PlayerPointer::Named("[LEVELS]")) {
                // Inactive objects are passed over, since several objects may share a name and
                // only an active one is a target.
                for (engine::SceneObject* o : PlayerPointer::Named(c.name, levels))
                    if (o->activeInHierarchy()) found.push_back(o);
            }
            // The whole scene is searched only when the level has no match, so a level object wins
            // over one of the same name elsewhere.
            if (found.empty())
                for (engine::SceneObject* o : PlayerPointer::Named(c.name))
                    if (o->activeInHierarchy()) found.push_back(o);
            if (found.empty()) {
                why = "no active object named " + SessionScript::Quote(c.name) + " in the level or the scene";
                return false;
            }
            engine::Camera* cam = engine::Camera::main();
            if (!cam) {
                why = "the scene has no main camera to tap through";
                return false;
            }
            // With several matches the first one found is tapped, at its transform's position.
            const glm::vec3 s = cam->WorldToScreenPoint(found.front()->transform().position());
            // The depth is tested along with the pixel position, because a point that isn't in
            // front of the camera can still project to coordinates inside the screen.
            if (s.z <= 0 || !PlayerPointer::OnScreen(glm::vec2(s))) {
                why = SessionScript::Quote(c.name) + " is not on the screen (at " + Point(glm::vec2(s)) + ")";
                return false;
            }
            pointer_.Press(glm::vec2(s));
            return true;
        }
        case Kind::TapPoint: {
            // The parser has only ruled out negative pixels; the upper bound depends on the screen
            // size, which is known here.
            if (!PlayerPointer::OnScreen({c.x, c.y})) {
                engine::Engine& e = engine::Engine::Current();
                why = "the point " + Point({c.x, c.y}) + " is outside the screen of " + std::to_string(e.screenWidth()) + "x" +
                      std::to_string(e.screenHeight());
                return false;
            }
            pointer_.Press({c.x, c.y});
            return true;
        }
        case Kind::Wait:
            // At least one frame runs, so even a wait of 0.001 s, which rounds to 0 frames, lets
            // the game move on.
            Frames(static_cast<int>(std::max(1L, std::lround(c.seconds / kFrame))));
            return true;
        case Kind::WaitEvent: {
            // Marks where the log stood, so that the failure message names only what was posted
            // during this wait. FindEvent itself may look further back, from the cursor.
            const size_t from = log_.entries.size();
            if (Until(c.seconds, [&] { return FindEvent(c.name); })) return true;
            why = c.name + " was not posted within " + Secs(c.seconds) + " s";
            std::string seen;
            for (size_t i = from; i < log_.entries.size(); ++i)
                seen += (seen.empty() ? "" : ", ") + EventLog::Name(log_.entries[i].type);
            why += seen.empty() ? " (no events meanwhile)" : " (posted meanwhile: " + seen + ")";
            return false;
        }
        case Kind::WaitScreen: {
            if (Until(c.seconds, [&] { return engine::UiScreen::IsShown(c.name); })) return true;
            why = c.name + " was not shown within " + Secs(c.seconds) + " s (shown: " + ShownScreens() + ")";
            return false;
        }
        case Kind::WaitChecks: {
            LevelEditorMode* ed = LevelEditorMode::Current();
            if (!ed || ed->check().state() == LevelCheck::State::Idle) {
                why = ed ? "no checks were started (Save starts them)" : "no level editor is open (start the game with --edit)";
                return false;
            }
            // The checks run in another process, in real time: the frames keep its pace.
            const bool done = Until(c.seconds, [&] {
                // The sleep is inside the condition, so it happens once per frame of the wait.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // The editor pointer is compared before it is used: if the editor closed or was
                // replaced meanwhile, `ed` is not touched and the wait ends. Any state but Running
                // ends it too, so success here means the checks finished, not that they passed.
                return LevelEditorMode::Current() != ed || ed->check().state() != LevelCheck::State::Running;
            });
            if (done) return true;
            why = "the checks were not done within " + Secs(c.seconds) + " s";
            return false;
        }
        case Kind::ExpectScreen: {
            if (engine::UiScreen::IsShown(c.name)) return true;
            why = "the screens shown are " + ShownScreens();
            return false;
        }
        case Kind::ExpectNoScreen: {
            if (!engine::UiScreen::IsShown(c.name)) return true;
            why = "the screens shown are " + ShownScreens();
            return false;
        }
        case Kind::ExpectText: {
            std::string seen;
            // One active label with exactly this text is enough, even if others of the same name
            // show something else. Objects without a Text or TextMesh are skipped.
            for (engine::SceneObject* o : PlayerPointer::Named(c.name)) {
                if (!o->activeInHierarchy()) continue;
                const std::string* text = nullptr;
                if (auto* t = o->GetComponent<engine::Text>())
                    text = &t->text;
                else if (auto* m = o->GetComponent<engine::TextMesh>())
                    text = &m->text;
                if (!text) continue;
                if (*text == c.text) return true;
                if (seen.empty())
                    seen = *text;
                else
                    seen += "\", \"" + *text;
            }
            why = seen.empty() ? "no active label named " + SessionScript::Quote(c.name)
                               : "label " + SessionScript::Quote(c.name) + " shows " + SessionScript::Quote(seen);
            return false;
        }
        case Kind::ExpectStored: {
            std::string text;
            char kind = 's';
            // The kind comes back with the text because it decides both how the values compare and
            // whether the message quotes them.
            if (!Stored(engine::SettingsStore::Current(), c.name, text, kind)) {
                why = SessionScript::Quote(c.name) + " is not stored";
                return false;
            }
            if (SameStored(text, kind, c.text)) return true;
            why = "stored " + c.name + " is " + (kind == 's' ? SessionScript::Quote(text) : text);
            return false;
        }
        case Kind::Key:
            // Modifiers go down before the key and come up after it, so the game sees them held
            // for the whole press. The frame between down and up lets it see the key as held.
            for (const std::string& m : c.modifiers) engine::InputFeed::KeyDown(m);
            engine::InputFeed::KeyDown(c.name);
            Frames(1);
            engine::InputFeed::KeyUp(c.name);
            for (const std::string& m : c.modifiers) engine::InputFeed::KeyUp(m);
            Frames(1);
            return true;
        case Kind::Drag: {
            glm::vec2 from{c.x, c.y};
            if (!c.name.empty()) {
                // Level objects first, as tap finds them.
                engine::SceneObject* found = nullptr;
                for (engine::SceneObject* levels : PlayerPointer::Named("[LEVELS]"))
                    for (engine::SceneObject* o : PlayerPointer::Named(c.name, levels))
                        if (!found && o->activeInHierarchy()) found = o;
                for (engine::SceneObject* o : PlayerPointer::Named(c.name))
                    if (!found && o->activeInHierarchy()) found = o;
                engine::Camera* cam = engine::Camera::main();
                if (!found || !cam) {
                    why = "no active object named " + SessionScript::Quote(c.name) + " to drag";
                    return false;
                }
                from = glm::vec2(cam->WorldToScreenPoint(found->transform().position()));
            }
            const glm::vec2 to{c.toX, c.toY};
            if (!PlayerPointer::OnScreen(from) || !PlayerPointer::OnScreen(to)) {
                why = "the drag from " + Point(from) + " to " + Point(to) + " leaves the screen";
                return false;
            }
            // Down, a few frames of moving, up: as a hand drags.
            constexpr int kSteps = 8;
            // The pointer is moved to the start a frame before the button goes down, so the press
            // begins where the pointer already is.
            engine::InputFeed::PointerMove(from.x, from.y);
            Frames(1);
            engine::InputFeed::PointerDown(from.x, from.y);
            Frames(1);
            for (int i = 1; i <= kSteps; ++i) {
                // The cast keeps the division out of integers, where i / 8 would be 0 until the
                // last step. A drag from x 100 to x 180 passes 110, 120 and so on, and the eighth
                // step lands on 180.
                const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / kSteps);
                engine::InputFeed::PointerMove(p.x, p.y);
                Frames(1);
            }
            engine::InputFeed::PointerUp(to.x, to.y);
            Frames(2);
            return true;
        }
        case Kind::ExpectObjects: {
            LevelEditorMode* ed = LevelEditorMode::Current();
            if (!ed) {
                why = "no level editor is open (start the game with --edit)";
                return false;
            }
            const int have = ed->objectCount();
            // The count must match exactly; more objects than expected fail as well.
            if (have == c.count) return true;
            why = "the level holds " + std::to_string(have) + " objects";
            return false;
        }
        case Kind::ExpectSelected: {
            LevelEditorMode* ed = LevelEditorMode::Current();
            if (!ed) {
                why = "no level editor is open (start the game with --edit)";
                return false;
            }
            // Passes when the name is among the selected objects, whatever else is selected with
            // it.
            if (ed->editor().IsSelected(c.name)) return true;
            std::string sel;
            for (const std::string& s : ed->editor().selection()) sel += (sel.empty() ? "" : ", ") + s;
            why = "selected: " + (sel.empty() ? std::string("nothing") : sel);
            return false;
        }
        case Kind::Press:
            return Press(c.name, why);
        case Kind::Type:
            engine::InputFeed::Type(c.text);
            Frames(1);
            return true;
        case Kind::Screenshot: {
            std::string note;
            // Both outcomes let the session go on; the note tells why no picture was written.
            if (host_.Screenshot(c.name, note))
                out_ << "  screenshot written to " << c.name << "\n";
            else
                out_ << "  screenshot " << note << "\n";
            return true;
        }
        // Run returns on quit before it calls Do, so this case only keeps the switch complete.
        case Kind::Quit:
            return true;
    }
    return true;
}
