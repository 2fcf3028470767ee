#pragma once
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/IAudioSystem.h"

// The desktop's keys: Escape goes back (the first active button of `backButtons`: a popup's or a
// panel's close, the in-game bar's menu), R restarts the level (the first active button of
// `restartButtons`), M mutes and unmutes the sound. The keys press the same buttons a player
// would, so they do only what the screen on show allows.
class KeyboardShortcuts : public Framework::Common::BaseBehavior {
public:
    std::vector<std::string> backButtons;
    std::vector<std::string> restartButtons;
    Framework::Interfaces::IAudioSystem* audioSystem = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<KeyboardShortcuts>& n) { n.Field(&KeyboardShortcuts::audioSystem); }

    bool muted() const { return muted_; }

protected:
    void Update() override;

private:
    // Clicks the first of `names` that is an active button; false when none is.
    static bool ClickFirst(const std::vector<std::string>& names);
    bool muted_ = false;
};
