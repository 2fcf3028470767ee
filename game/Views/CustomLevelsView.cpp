/*
 * Builds the page's list from the level files and turns clicks into signals. Load empties the
 * container, reads the files into entries_ and makes one item an entry, whose buttons raise
 * levelClicked or editClicked with that entry's file. Start wires the back and new buttons, and
 * OnDestroy clears them.
 */
#include "game/Views/CustomLevelsView.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Translation.h"

CustomLevelsView::CustomLevelsView() {
    openBtnClicked.Connect([] {});
    backBtnClicked.Connect([] {});
    levelClicked.Connect([](const std::string&) {});
    editClicked.Connect([](const std::string&) {});
    newBtnClicked.Connect([] {});
    mapEditBtnClicked.Connect([] {});
}

void CustomLevelsView::Fields(engine::FieldList& f) {
    f.Add("openBtn", &CustomLevelsView::openBtn);
    f.Add("backBtn", &CustomLevelsView::backBtn);
    f.Add("newBtn", &CustomLevelsView::newBtn);
    f.Add("mapEditBtn", &CustomLevelsView::mapEditBtn);
    f.Add("itemTemplate", &CustomLevelsView::itemTemplate);
    f.Add("itemContainer", &CustomLevelsView::itemContainer);
    f.Add("emptyText", &CustomLevelsView::emptyText);
}

void CustomLevelsView::Start() {
    if (backBtn) backBtn->onClick.AddListener([this] { backBtnClicked.Raise(); });
    if (newBtn) newBtn->onClick.AddListener([this] { newBtnClicked.Raise(); });
}

void CustomLevelsView::OnDestroy() {
    if (backBtn) backBtn->onClick.RemoveAllListeners();
    if (newBtn) newBtn->onClick.RemoveAllListeners();
}

void CustomLevelsView::Load() {
    gameObject().SetActive(true);
    // The page is already switched on here; without a container or template the list, entries_ and
    // emptyText stay as they were.
    if (!itemContainer || !itemTemplate) return;
    engine::SceneObject& box = itemContainer->gameObject();
    // Counting up relies on Destroy leaving the child in the list until the loop is done: were it
    // taken out at once, of three children the second would be skipped.
    for (int i = 0; i < box.childCount(); ++i) engine::Destroy(box.child(i));
    entries_ = CustomLevels::List();
    for (const CustomLevelEntry& e : entries_) {
        engine::SceneObject& item = engine::Instantiate(*itemTemplate, itemContainer.get());
        // Named for testers and scripts, who click levels by name.
        item.SetName("Custom " + e.name);
        if (engine::SceneObject* n = item.FindChild("Name"))
            if (auto* t = n->GetComponent<engine::Text>()) t->text = e.draft ? e.name + "  " + engine::Tr("(draft)") : e.name;
        if (engine::SceneObject* n = item.FindChild("Info"))
            if (auto* t = n->GetComponent<engine::Text>()) {
                t->text = e.ok() ? e.note : e.error;
                // Only a failed file sets a colour; items are made anew, so the others keep the
                // template's.
                if (!e.ok()) t->color = engine::Color{1, 0.45f, 0.4f, 1};
            }
        if (auto* b = item.GetComponent<engine::Button>()) {
            b->interactable = e.ok();
            // The listener keeps its own copy of the path, as e refers into entries_, which the
            // next Load replaces.
            const std::string file = e.file.string();
            b->onClick.AddListener([this, file] { levelClicked.Raise(file); });
        }
        if (engine::SceneObject* edit = item.FindChild("Edit"))
            if (auto* b = edit->GetComponent<engine::Button>()) {
                b->interactable = e.ok();
                const std::string file = e.file.string();
                b->onClick.AddListener([this, file] { editClicked.Raise(file); });
            }
    }
    if (emptyText) emptyText->gameObject().SetActive(entries_.empty());
}
