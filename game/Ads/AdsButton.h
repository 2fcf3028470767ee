#pragma once
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Needs.h"
#include "engine/ui/Button.h"

class AdNotice;
class LevelModel;
namespace engine::di {
class CommandDispatcher;
}

// The skip-level button: shown only while a rewarded video is ready, following every change of
// that; watching the video to its reward starts the next level, and a press that finds no video
// says so on `_notice`. The level model and the command dispatcher are injected at its first
// enable.
class AdsButton : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> _skipLvl;
    engine::Ref<AdNotice> _notice;
    engine::di::CommandDispatcher* commandDispatcher = nullptr;
    LevelModel* levelModel = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<AdsButton>& n) {
        n.Field(&AdsButton::levelModel);
        n.Field(&AdsButton::commandDispatcher);
    }

    void UpdateBtn(const std::string& adUnitId, const engine::ads::AdInfo& info);
    void ShowAds();

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnReward();
    void SetShown();

    bool started_ = false;
    int clickListener_ = 0;
    int loadedConnection_ = 0;
    int availabilityConnection_ = 0;
};
