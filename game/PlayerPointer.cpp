/*
 * Finds widgets by object name and presses them through the input feed, running frames between
 * pointer events so the engine can react. A click by name goes through Clickable, which waits for
 * a usable widget, and then Click, which presses by way of PressWidget. For a button, Click
 * compares the count of clicks taken before and after to learn whether the press arrived. Failures
 * return false or null with the reason in why. A frame can move or destroy widgets, so positions
 * are measured again after frames have run.
 */
#include "game/PlayerPointer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Point(glm::vec2 p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.0f, %.0f)", p.x, p.y);
    return b;
}

// A name with a slash is matched against the end of the path, and only from a whole object name:
// "Map/Back" matches "UI/Map/Back" but not "UI/OldMap/Back".
bool NameMatches(const engine::SceneObject& o, const std::string& name) {
    if (name.find('/') == std::string::npos) return o.name() == name;
    const std::string path = o.Path();
    return path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                            path[path.size() - name.size() - 1] == '/');
}

template <class F>
void Walk(const engine::SceneObject& o, F& f) {
    // Parents are visited before their children, which gives Named its scene order.
    f(o);
    for (const auto& c : o.children()) Walk(*c, f);
}

// Whatever is not a button is called an input field, so callers must pass one of these two kinds.
std::string WidgetKind(const engine::Component& widget, const std::string& name) {
    return (dynamic_cast<const engine::Button*>(&widget) ? "button " : "input field ") + Quote(name);
}

// The widget of the same kind as `like` that takes a pointer hit on `hit`: the nearest one on it
// or above it, as the event system finds it.
const engine::Component* HandlerAt(const engine::Graphic* hit, const engine::Component& like) {
    const bool button = dynamic_cast<const engine::Button*>(&like) != nullptr;
    for (const engine::SceneObject* h = hit ? &hit->gameObject() : nullptr; h; h = h->parent()) {
        const engine::Behaviour* w = button ? static_cast<const engine::Behaviour*>(h->GetComponent<engine::Button>())
                                            : static_cast<const engine::Behaviour*>(h->GetComponent<engine::InputField>());
        // A disabled widget is passed over and the climb goes on, so an enabled one of the same
        // kind further up can still take the hit.
        if (w && w->isActiveAndEnabled()) return w;
    }
    return nullptr;
}

}  // namespace

std::vector<engine::SceneObject*> PlayerPointer::Named(const std::string& name, const engine::SceneObject* under) {
    std::vector<engine::SceneObject*> out;
    auto f = [&](const engine::SceneObject& o) {
        if (!o.destroyRequested() && NameMatches(o, name)) out.push_back(const_cast<engine::SceneObject*>(&o));
    };
    if (under) {
        Walk(*under, f);
        return out;
    }
    engine::Engine& e = engine::Engine::Current();
    for (const auto& s : e.scenes())
        for (const auto& r : s->roots()) Walk(*r, f);
    // Persistent objects come last, so Clickable prefers a usable widget of the same name in a
    // loaded scene.
    for (const auto& r : e.persistentScene().roots()) Walk(*r, f);
    return out;
}

bool PlayerPointer::OnScreen(glm::vec2 p) {
    engine::Engine& e = engine::Engine::Current();
    // The far edges are outside: on a screen 1080 wide, x = 1079 is on it and 1080 is not.
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(e.screenWidth()) && p.y < static_cast<float>(e.screenHeight());
}

void PlayerPointer::Press(glm::vec2 p) {
    engine::InputFeed::PointerDown(p.x, p.y);
    Frame();
    engine::InputFeed::PointerUp(p.x, p.y);
    Frame();
}

const engine::Component* PlayerPointer::Clickable(const std::string& name, std::string& why) {
    // Names are looked up afresh each time, since a frame may create or remove objects. With
    // kSettleFrames at 10 that makes up to 11 looks with 10 frames between them.
    for (int frame = 0;; ++frame) {
        // Cleared for every look, so the reason reported is how things stood at the last one, for
        // the first matching widget.
        std::string first;
        bool any = false;
        for (engine::SceneObject* o : Named(name)) {
            const engine::Component* widget = nullptr;
            bool takes = false;
            if (auto* b = o->GetComponent<engine::Button>()) {
                widget = b;
                takes = b->takesClicks();
            } else if (auto* f = o->GetComponent<engine::InputField>()) {
                widget = f;
                takes = f->interactable && f->isActiveAndEnabled();
            }
            if (!widget) continue;
            any = true;
            if (!o->activeInHierarchy()) {
                if (first.empty()) first = WidgetKind(*widget, name) + " is not active (" + Quote(o->Path()) + ")";
            } else if (!takes) {
                if (first.empty()) first = WidgetKind(*widget, name) + " is not interactable (" + Quote(o->Path()) + ")";
            } else if (!o->GetComponent<engine::RectTransform>()) {
                if (first.empty()) first = WidgetKind(*widget, name) + " has no rectangle";
            } else {
                return widget;
            }
        }
        if (frame >= kSettleFrames || !Frame()) {
            why = any ? first : "no button named " + Quote(name);
            return nullptr;
        }
    }
}

bool PlayerPointer::Click(const engine::Component& widget, const std::string& name, std::string& why) {
    const auto* found = dynamic_cast<const engine::Button*>(&widget);
    // Only buttons have their click count compared; for an input field, a press that passes
    // PressWidget's checks is the whole answer.
    if (!found) return PressWidget(widget, name, why);
    // The press may end its screen (a popup's close button): the button is held by a handle.
    const engine::Ref<engine::Button> button(const_cast<engine::Button*>(found));
    const unsigned long before = button->clicksTaken();
    if (!PressWidget(widget, name, why)) return false;
    // An emptied handle counts as success, the press having ended the button's own screen;
    // otherwise the count must have changed.
    if (!button || button->clicksTaken() != before) return true;
    // The press did not reach it: it moved under the pointer (a view scrolling itself as a
    // screen opens). A player would look again and tap where it has come to rest.
    auto centre = [&] { return button->GetComponent<engine::RectTransform>()->ScreenRect().center(); };
    // At rest means the same centre after two frames in a row; any movement starts the count
    // again. If it never settles, the second press goes ahead once the frames are used up.
    for (int i = 0, still = 0; i < kSettleFrames && still < 2 && button; ++i) {
        const glm::vec2 was = centre();
        if (!Frame()) break;
        still = button && centre() == was ? still + 1 : 0;
    }
    if (!button || !button->takesClicks()) {
        why = WidgetKind(widget, name) + " went away or stopped taking clicks before the press ended";
        return false;
    }
    const glm::vec2 at = centre();
    if (!PressWidget(*button, name, why)) return false;
    if (!button || button->clicksTaken() != before) return true;
    why = WidgetKind(widget, name) + " did not take the press at " + Point(at) + ": it moved under the pointer";
    return false;
}

bool PlayerPointer::PressWidget(const engine::Component& widget, const std::string& name, std::string& why) {
    auto centre = [&] { return widget.GetComponent<engine::RectTransform>()->ScreenRect().center(); };
    if (auto* scroll = widget.gameObject().GetComponentInParent<engine::ScrollRect>()) {
        const auto* view = scroll->GetComponent<engine::RectTransform>();
        // The limit ends the loop for a widget that dragging cannot bring into the band; the
        // checks below then decide.
        for (int i = 0; i < 40 && view; ++i) {
            const engine::UiRect v = view->ScreenRect();
            const glm::vec2 c = centre();
            // The margin keeps the centre off the view's edges. A view 100 high gets 25 rather
            // than 40, so a band of 50 remains to aim for.
            const float margin = std::min(40.0f, v.height() / 4);
            if (c.y > v.min.y + margin && c.y < v.max().y - margin) break;
            // Starting from the centre, a drag of at most 0.4 of the height ends inside the view.
            // In a view 500 high, an offset of 300 is dragged by 200 and the rest is left to the
            // next pass.
            const float dy = std::clamp(v.center().y - c.y, -v.height() * 0.4f, v.height() * 0.4f);
            const glm::vec2 from = v.center();
            engine::InputFeed::PointerDown(from.x, from.y);
            Frame();
            engine::InputFeed::PointerMove(from.x, from.y + dy / 2);
            Frame();
            engine::InputFeed::PointerUp(from.x, from.y + dy);
            Frame();
        }
    }
    const glm::vec2 at = centre();
    if (!OnScreen(at)) {
        why = WidgetKind(widget, name) + " is off the screen at " + Point(at);
        return false;
    }
    const engine::Graphic* hit = engine::EventSystem::current().Raycast(at);
    // Compares the widget that would take the hit, not the graphic itself, so a label lying on a
    // button does not count as covering it.
    if (HandlerAt(hit, widget) != &widget) {
        why = WidgetKind(widget, name) + " is covered at " + Point(at) + " by " +
              (hit ? Quote(hit->gameObject().Path()) : std::string("nothing that takes clicks"));
        return false;
    }
    Press(at);
    return true;
}

bool PlayerPointer::Click(const std::string& name, std::string& why) {
    const engine::Component* widget = Clickable(name, why);
    return widget && Click(*widget, name, why);
}
