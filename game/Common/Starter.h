#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/Common/StoreNotice.h"
#include "engine/di/Needs.h"

class PreGameMenuController;
class LevelCheatPanelController;

// Opens the main menu once the composition root has built everything; in developer mode it also
// loads the level cheat panel.
class Starter : public engine::Behaviour {
  public:
    PreGameMenuController* preGameMenuController = nullptr;

    static void Dependencies(engine::di::Needs<Starter>& n) { n.Field(&Starter::preGameMenuController); }

    ~Starter() override;

  protected:
    void Start() override;

  private:
    std::unique_ptr<StoreNotice> notice_;
};
