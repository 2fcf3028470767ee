#include "engine/ui/ToolUi.h"

#include <algorithm>

namespace engine {

void ToolPanels::Add(IToolPanel& panel) {
    if (std::find(panels_.begin(), panels_.end(), &panel) == panels_.end()) panels_.push_back(&panel);
}

void ToolPanels::Remove(IToolPanel& panel) {
    auto it = std::find(panels_.begin(), panels_.end(), &panel);
    if (it == panels_.end()) return;
    if (inPass_)
        *it = nullptr;
    else
        panels_.erase(it);
}

void ToolPanels::Run(IToolUi& ui) {
    inPass_ = true;
    ++passes_;
    for (std::size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i]) panels_[i]->OnToolUi(ui);
    inPass_ = false;
    std::erase(panels_, nullptr);
    if (panels_.empty()) pointerCaptured_ = keysCaptured_ = false;
}

}  // namespace engine
