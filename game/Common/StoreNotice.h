#pragma once
#include "engine/ui/GUIStyle.h"
#include "engine/ui/IGuiDrawer.h"

// A short notice at the top of the screen while changes to the player's progress wait to be
// stored (the settings store could not be written and retries off the frame).
class StoreNotice final : public engine::IGuiDrawer {
  public:
    static constexpr const char* kText = "Progress not saved yet, trying again...";

    StoreNotice();
    ~StoreNotice() override;
    StoreNotice(const StoreNotice&) = delete;
    StoreNotice& operator=(const StoreNotice&) = delete;

    void OnGUI() override;

  private:
    engine::GUIStyle style_;
};
