/*
 * Collects the labels of one GUI pass. RunPass resets the count and calls the drawers, whose OnGUI
 * reaches AddLabel through GUI::Label; label slots are overwritten in place rather than freed.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

namespace engine {

void ImmediateGui::Add(IGuiDrawer& drawer) { drawers_.push_back(&drawer); }

void ImmediateGui::Remove(IGuiDrawer& drawer) {
    auto it = std::find(drawers_.begin(), drawers_.end(), &drawer);
    if (it == drawers_.end()) return;
    // Erasing here would shift later drawers under RunPass's index and skip one, so the slot is
    // emptied and compacted after the loop.
    if (inPass_) {
        *it = nullptr;
        holes_ = true;
    } else {
        drawers_.erase(it);
    }
}

void ImmediateGui::AddLabel(const UiRect& rect, std::string_view text, const GUIStyle& style) {
    if (static_cast<size_t>(count_) == labels_.size()) labels_.emplace_back();
    Label& l = labels_[static_cast<size_t>(count_++)];
    l.rect = rect;
    l.text.assign(text);
    l.style = style;
}

void ImmediateGui::RunPass() {
    count_ = 0;
    inPass_ = true;
    // Indexing with a fresh size keeps the loop valid when OnGUI adds a drawer, which then runs in
    // this same pass.
    for (size_t i = 0; i < drawers_.size(); ++i)
        if (drawers_[i]) drawers_[i]->OnGUI();
    inPass_ = false;
    if (holes_) {
        drawers_.erase(std::remove(drawers_.begin(), drawers_.end(), nullptr), drawers_.end());
        holes_ = false;
    }
    // Labels beyond the pass keep their strings' capacity for the next one.
    ++passes_;
}

}  // namespace engine
