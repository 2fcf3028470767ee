#include "fuzz/FuzzTargets.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppConfig.h"
#include "app/InputRecording.h"
#include "app/SessionScript.h"
#include "engine/assets/Cloner.h"
#include "engine/assets/DocumentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/services/ConfigFile.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/SettingsStore.h"
#include "game/GameComponents.h"

namespace {

// One engine for the whole run, over the shipped assets, so documents may instance real templates.
engine::Engine& FuzzEngine() {
    static engine::Engine* e = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        static engine::MemorySettingsStore settings;
        engine::SettingsStore::SetCurrent(&settings);
        auto* made = new engine::Engine(engine::Engine::Options{.assets = TS_FUZZ_ASSETS});
        RegisterGameComponents();
        return made;
    }();
    return *e;
}

}  // namespace

int FuzzDocument(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = FuzzEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::unique_ptr<engine::SceneObject>> read;
    try {
        const engine::Json doc = engine::DocumentReader::ParseText(text, "fuzz.json");
        if (doc.is_object() && doc.contains("objects"))
            read = engine::DocumentReader::ReadScene(doc, "fuzz.json");
        else
            read.push_back(engine::DocumentReader::ReadTemplate(doc, "fuzz.json"));
    } catch (const engine::ContentError&) { return 0; }
    // What was read is a prototype: clone it and run the copy as a level would be.
    for (const auto& r : read) {
        try {
            engine::Cloner::Attach(engine::Cloner::Clone(*r), nullptr);
        } catch (const engine::Error&) {}
    }
    e.RunFrames(2);
    // Everything goes, with whatever the document's components made, so runs do not pile up.
    auto sweep = [](engine::Scene& s) {
        for (const auto& o : s.roots()) engine::Destroy(*o);
    };
    for (const auto& s : e.scenes()) sweep(*s);
    sweep(e.persistentScene());
    e.RunFrames(1);
    return 0;
}

int FuzzConfig(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AppConfig config;
    engine::ConfigFile file;
    config.Declare(file);
    try {
        file.LoadText(text, "fuzz.toml");
    } catch (const engine::ConfigError&) { return 0; }
    (void)file.Print();
    return 0;
}

int FuzzReplay(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A whole file as it is, or a body given its checksum, so that the fuzzer reaches past it.
    const std::string file = text.starts_with(InputRecording::kMagic) ? std::string(text) : InputRecording::WithChecksum(text);
    InputRecording rec;
    try {
        rec = InputRecording::Parse(file, "fuzz.replay");
    } catch (const RecordingError&) { return 0; }
    // What reads is written back and reads again the same.
    const std::string again = rec.Serialize();
    const InputRecording back = InputRecording::Parse(again, "fuzz.replay (written back)");
    if (back.Serialize() != again) __builtin_trap();
    return 0;
}

int FuzzScript(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const SessionScript s = SessionScript::Parse(text, "fuzz.txt");
        (void)s;
    } catch (const ScriptError&) { return 0; }
    return 0;
}
