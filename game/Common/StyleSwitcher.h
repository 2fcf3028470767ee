#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Managers/Event/IEventListener.h"

namespace engine {
class FieldList;
class SceneObject;
namespace di {
template <class T>
class Needs;
}
}  // namespace engine
namespace Framework::Managers::Event {
class EventManager;
}
class StyleModel;

// Keeps exactly the object of the current style active: styleArray[n] is shown for style n. With
// eventListener it follows style changes at once, otherwise it applies the style only at start.
class StyleSwitcher final : public Framework::Common::BaseBehavior, public Framework::Managers::Event::IEventListener {
public:
    bool eventListener = false;
    std::vector<engine::Ref<engine::SceneObject>> styleArray;

    StyleModel* styleModel = nullptr;
    Framework::Managers::Event::EventManager* eventManager = nullptr;

    static void Fields(engine::FieldList& f);
    static void Dependencies(engine::di::Needs<StyleSwitcher>& n);
    // A pooled clone's switcher put back as new, keeping its list's memory (its fields are copied
    // again next).
    void Rewind() {
        RewindBaseBehavior();
        styleModel = nullptr;
        eventManager = nullptr;
    }

    // Restarted with its level in place (a new life: its registration went dead): listening again
    // when it listens, the style applied again, as at its start.
    void RestartInPlace() override;

    void ApplyStyle();
    void ClearStyles();
    void OnEvent(Framework::Managers::Event::EVENT_TYPE Event_Type, engine::Component* Sender, engine::Object* Param) override;

protected:
    void Start() override;

private:
    // What its start sets up after injection, and its restart again.
    void BeginPlay();
};
