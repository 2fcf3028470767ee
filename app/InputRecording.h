#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/EventLog.h"
#include "engine/core/Error.h"
#include "engine/input/InputSystem.h"
#include "engine/services/SettingsStore.h"

namespace engine {
class Engine;
}

// A replay file that cannot be used: another format version, damaged, or not a replay at all.
class RecordingError : public engine::Error {
  public:
    using Error::Error;
};

// A session's input with everything needed to play it again to the same end: the seed, the
// screen, the configuration, the settings store it started from, every frame's time, every call
// of the input feed with the frame that saw it, and the end it came to (events by frame, the
// bodies' final poses).
//
// The file is text: a line "TUMBLESTAR-REPLAY <version>", a line "md5 <hex>" of the rest, then
// the rest, a JSON document. Another version, a checksum that does not match or a body that does
// not read is refused with the reason.
struct InputRecording {
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "TUMBLESTAR-REPLAY";
    // The longest play a replay holds: over four and a half hours at 60 frames a second, and as
    // many inputs. A file stating more is refused before anything is allocated for it.
    static constexpr long kMaxFrames = 1'000'000;
    static constexpr long kMaxInputs = 1'000'000;

    std::uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The configuration file's keys as TOML, the protected-preference keys left out (they never
    // leave the machine; a replay uses the replaying machine's own).
    std::string configuration;
    std::vector<engine::SettingsStore::Entry> store;
    // The advertising identifier the session's replay plays under: a random UUID made for this
    // recording alone, never the player's (which stays on the machine) nor derived from it.
    // Empty in recordings made before it was kept: their replay makes one of its own.
    std::string identity;

    struct Frame {
        double dt = 0;
        double timeScale = 1;  // in effect when the frame began
        int width = 0, height = 0;
        bool operator==(const Frame&) const = default;
    };
    std::vector<Frame> frames;
    struct Input {
        long frame = 0;  // the frame whose input state it belongs to (1 = the first frame)
        engine::InputSystem::Fed fed;
    };
    std::vector<Input> inputs;

    // The end.
    struct Event {
        long frame = 0;
        std::string name;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    struct Body {
        std::string path;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
    };
    std::vector<Body> bodies;

    std::string Serialize() const;
    // The file of a body: the first line, the checksum line, the body.
    static std::string WithChecksum(std::string_view body);
    // `shown` names the file in messages.
    static InputRecording Parse(std::string_view text, const std::string& shown);
    void Save(const std::filesystem::path& file) const;
    static InputRecording Load(const std::filesystem::path& file);

    // The end of the running game: the events of the log, every active rigid body's pose.
    void TakeEnd(const EventLog& log);
    // Compares the ends exactly; the first difference, or empty when they are the same.
    static std::string FirstDifference(const InputRecording& recorded, const InputRecording& replayed);
};

// Whether a settings store key is the player's advertising state: the advertising identifier
// and the revenue reports waiting to be sent (they carry it). A recording never holds them and a
// replay never reads them.
bool IsAdvertisingState(const std::string& key);

// Records the running engine's frames and input feed into a recording from its construction on.
class InputRecorder {
  public:
    InputRecorder(engine::Engine& engine, InputRecording& into);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

  private:
    engine::Engine& engine_;
    InputRecording& rec_;
    int frameConnection_ = 0;
    int feedConnection_ = 0;
};

// Plays a recording through a fresh headless engine on an in-memory copy of its settings store,
// under the recording's advertising identity, and compares the end. Returns the exit code: 0 the same end, 1 another end, with a line saying
// which. The configuration is the caller's to apply: globals before, and `prepare` on the fresh
// engine before the main scene loads, as the game's own start does.
int PlayRecording(const InputRecording& rec, const std::filesystem::path& assets, std::ostream& out,
                  const std::function<void(engine::Engine&)>& prepare = {});
