/*
 * Shows the celebration and passes on its one click. Load switches the object on, sets the
 * animator's flag and plays the fanfare; Unload only switches the object off. Start links the
 * button to mapBtnClicked, and OnDestroy clears that link.
 */
#pragma once
#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "framework/Interfaces/IState.h"

// The ending after the last level: a celebration with one button back to the level map.
class GameEndView : public engine::Behaviour, public Framework::Interfaces::IState {
  public:
    static constexpr const char* kCelebrate = "Celebrate";

    engine::Ref<engine::Button> mapBtn;
    engine::Ref<engine::Animator> animator;  // "Celebrate" is set while the ending is shown
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> fanfare;
    engine::Signal<> mapBtnClicked;

    GameEndView() {
        // A listener that does nothing, so the signal has one even before an owner connects.
        mapBtnClicked.Connect([] {});
    }

    static void Fields(engine::FieldList& f) {
        f.Add("mapBtn", &GameEndView::mapBtn);
        f.Add("animator", &GameEndView::animator);
        f.Add("source", &GameEndView::source);
        f.Add("fanfare", &GameEndView::fanfare);
    }

    void Load() override {
        gameObject().SetActive(true);
        if (animator) animator->SetBool(kCelebrate, true);
        // Runs on each Load, so showing the ending again plays the fanfare again; it needs both
        // the source and the clip.
        if (source && fanfare) source->PlayOneShot(fanfare);
    }
    void Unload() override { gameObject().SetActive(false); }

  protected:
    void Start() override {
        if (mapBtn) mapBtn->onClick.AddListener([this] { mapBtnClicked.Raise(); });
    }
    void OnDestroy() override {
        if (mapBtn) mapBtn->onClick.RemoveAllListeners();
    }
};
