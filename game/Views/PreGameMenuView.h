/*
 * Turns clicks on the play button into the playBtnClicked signal, so a listener needs to know only
 * this view and not its button.
 */
#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "framework/Interfaces/IState.h"

// The main menu's widgets: the play button.
class PreGameMenuView : public engine::Behaviour, public Framework::Interfaces::IState {
  public:
    engine::Ref<engine::Button> playBtn;
    engine::Signal<> playBtnClicked;

    PreGameMenuView() {
        playBtnClicked.Connect([] {});
    }

    static void Fields(engine::FieldList& f) { f.Add("playBtn", &PreGameMenuView::playBtn); }

    void Load() override { gameObject().SetActive(true); }
    void Unload() override { gameObject().SetActive(false); }

  protected:
    void Start() override {
        // Without a button the view still loads and unloads; it just raises nothing.
        if (playBtn) playBtn->onClick.AddListener([this] { playBtnClicked.Raise(); });
    }
    void OnDestroy() override {
        // The listener captured `this`, so it must not outlive the view.
        if (playBtn) playBtn->onClick.RemoveAllListeners();
    }
};
