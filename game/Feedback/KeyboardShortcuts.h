#pragma once
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/IAudioSystem.h"

// The desktop's keys press the same buttons a player would, so they do only what the screen on
// show allows. Each list holds "screen:button" entries, tried in order: the first whose screen is
// shown decides, clicking its button (an entry without a button does nothing: a popup that has no
// way back). Escape goes back (`backButtons`: the settings panel closes, the map and a level go
// to the menu), R restarts (`restartButtons`), M flips the sound switch (`muteButtons`; without
// one on the scene it mutes and unmutes the audio system directly).
class KeyboardShortcuts : public Framework::Common::BaseBehavior {
  public:
    std::vector<std::string> backButtons;
    std::vector<std::string> restartButtons;
    std::vector<std::string> muteButtons;
    // Root objects that take the keys themselves while they are up (a rewarded video's overlay
    // closes on Escape): then Escape and R do nothing here.
    std::vector<std::string> modalObjects;
    Framework::Interfaces::IAudioSystem* audioSystem = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<KeyboardShortcuts>& n) { n.Field(&KeyboardShortcuts::audioSystem); }

    bool muted() const { return muted_; }

  protected:
    void Update() override;

  private:
    // Runs the first entry whose screen is shown; false when none is.
    static bool Press(const std::vector<std::string>& entries);
    bool ModalUp() const;
    bool muted_ = false;
};
