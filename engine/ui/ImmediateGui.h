#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/IGuiDrawer.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Engine;

// The immediate-mode GUI pass. After the late-frame hooks it asks every registered drawer for its
// labels and keeps them as the frame's list; the frontend draws that list, headless it is only
// recorded (tests read it). The list and its strings are reused, so a steady pass does not allocate.
class ImmediateGui final : public EngineModule {
  public:
    explicit ImmediateGui(Engine&) {}

    struct Label {
        UiRect rect;
        std::string text;
        GUIStyle style;
    };

    // Registration order is drawing order; removing during a pass is safe.
    void Add(IGuiDrawer& drawer);
    void Remove(IGuiDrawer& drawer);

    // The labels of the last pass, in drawing order.
    int labelCount() const { return count_; }
    const Label& label(int i) const { return labels_[static_cast<size_t>(i)]; }
    int passes() const { return passes_; }

    void AddLabel(const UiRect& rect, std::string_view text, const GUIStyle& style);
    // One pass: clear the list, ask every drawer. The engine runs it after the late-frame hooks.
    void RunPass();
    void AfterLateUpdate() override { RunPass(); }

  private:
    std::vector<IGuiDrawer*> drawers_;
    std::vector<Label> labels_;  // only the first count_ belong to the last pass
    int count_ = 0;
    int passes_ = 0;
    bool inPass_ = false;
    bool holes_ = false;
};

}  // namespace engine
