/*
 * Keeps one bool and makes the activity of two linked scene objects follow it. Both public Switch
 * overloads store the state and then apply it through StateChanged, even when the value is the
 * same as before. Either reference may be empty and is then passed over.
 */
#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Framework::Views {

// A two-state view: shows `onObject` while on, `offObject` while off.
class BaseGoSwitcherView : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> onObject;
    engine::Ref<engine::SceneObject> offObject;

    static void Fields(engine::FieldList& f) {
        f.Add("onObject", &BaseGoSwitcherView::onObject);
        f.Add("offObject", &BaseGoSwitcherView::offObject);
    }

    // Flips the state; returns the new one.
    bool Switch() {
        state = !state;
        StateChanged();
        return state;
    }
    bool Switch(bool _state) {
        state = _state;
        StateChanged();
        return _state;
    }
    // What the view shows now.
    bool shownState() const { return state; }

  private:
    void TurnOn() {
        state = true;
        StateChanged();
    }
    void TurnOFff() {
        state = false;
        StateChanged();
    }
    void StateChanged() {
        // Both go off before the chosen one goes on, so the two are not active together during a
        // switch.
        if (onObject) onObject->SetActive(false);
        if (offObject) offObject->SetActive(false);
        if (state) {
            if (onObject) onObject->SetActive(true);
        } else if (offObject) {
            offObject->SetActive(true);
        }
    }

    bool state = false;
};

}  // namespace Framework::Views
