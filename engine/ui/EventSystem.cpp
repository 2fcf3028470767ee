#include "engine/ui/EventSystem.h"

#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// The last widget in drawing order (parents before children, siblings in order) under `p`;
// below a RectMask2D only where the mask's rectangle holds `p`. Graphics that take hits count,
// and with `sliders` interactable sliders too (the frontend draws them without a graphic).
void Walk(const SceneObject& o, glm::vec2 p, bool sliders, Component*& hit) {
    if (!o.activeInHierarchy() || o.destroyRequested()) return;
    if (const auto* mask = o.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled() && !mask->ClipRect().Contains(p))
        return;
    for (const auto& c : o.components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (const RectTransform* rt = g->rectTransform(); rt && rt->ScreenRect().Contains(p)) hit = g;
        } else if (auto* s = sliders ? dynamic_cast<Slider*>(c.get()) : nullptr) {
            if (s->interactable && s->isActiveAndEnabled() && s->HitRect().Contains(p)) hit = s;
        }
    }
    for (int i = 0; i < o.childCount(); ++i) Walk(o.child(i), p, sliders, hit);
}

// The nearest component of type H, active and enabled, on the hit object or above it.
template <class H>
H* HandlerOf(const Component* hit) {
    for (const SceneObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && h->isActiveAndEnabled()) return h;
    return nullptr;
}

bool NameMatches(const SceneObject& o, std::string_view name) {
    if (name.find('/') == std::string_view::npos) return o.name() == name;
    const std::string path = o.Path();
    return path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                            path[path.size() - name.size() - 1] == '/');
}

const SceneObject* FindWithButton(const SceneObject& o, std::string_view name) {
    if (!o.activeInHierarchy() || o.destroyRequested()) return nullptr;
    if (NameMatches(o, name) && o.GetComponent<Button>()) return &o;
    for (int i = 0; i < o.childCount(); ++i)
        if (const SceneObject* f = FindWithButton(o.child(i), name)) return f;
    return nullptr;
}

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    canvases_.reserve(16);
    inputConnection_ = engine.Module<InputSystem>().pointerEvents.Connect([this](const PointerEvent& e) {
        if (e.button != 0) return;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                PointerDown(e.position);
                break;
            case PointerEvent::Kind::Up:
                PointerUp(e.position);
                break;
            case PointerEvent::Kind::Move:
                PointerMove(e.position);
                break;
        }
    });
    // A tap on a button is the button's: the block behind it must not react too.
    engine.Module<InputSystem>().takenByOverlay = [this](glm::vec2 p) { return IsPointerOverUI(p); };
    // Its pointer phase types the frame's text: nothing to do while no input comes.
    engine.Module<InputSystem>().Follow(*this, kPointerPhase);
}

EventSystem::~EventSystem() {
    if (auto* in = engine_.FindModule<InputSystem>()) {
        in->pointerEvents.Disconnect(inputConnection_);
        in->takenByOverlay = nullptr;
        in->Unfollow(*this);
    }
}

void EventSystem::PointerPhase() {
    // The input module runs first in this phase, so its characters are this frame's.
    if (auto* in = engine_.FindModule<InputSystem>(); in && !in->typed().empty()) TypeText(in->typed());
}

void EventSystem::SetUiScale(float scale) { uiScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0f; }

void EventSystem::SetPixelDensity(float density) { pixelDensity_ = std::isfinite(density) && density > 0 ? density : 1.0f; }

EventSystem& EventSystem::current() { return Engine::Current().Module<EventSystem>(); }

Component* EventSystem::Hit(glm::vec2 position, bool sliders) const {
    Component* best = nullptr;
    int bestOrder = 0;
    for (const Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || c->renderMode == CanvasRenderMode::WorldSpace || !c->isRootCanvas()) continue;
        if (best && c->sortingOrder < bestOrder) continue;
        Component* hit = nullptr;
        Walk(c->gameObject(), position, sliders, hit);
        if (hit) {  // equal orders: the canvas enabled later lies on top
            best = hit;
            bestOrder = c->sortingOrder;
        }
    }
    return best;
}

Graphic* EventSystem::Raycast(glm::vec2 position) const { return static_cast<Graphic*>(Hit(position, false)); }

Component* EventSystem::HitTest(glm::vec2 position) const { return Hit(position, true); }

bool EventSystem::IsPointerOverUI() const { return hasPointer_ && HitTest(pointer_) != nullptr; }

bool EventSystem::IsPointerOverUI(glm::vec2 position) const { return HitTest(position) != nullptr; }

void EventSystem::PointerDown(glm::vec2 position) {
    pointer_ = position;
    hasPointer_ = true;
    down_ = true;
    dragging_ = false;
    pressAt_ = position;
    Component* hit = HitTest(position);
    Slider* slider = HandlerOf<Slider>(hit);
    if (slider && !slider->interactable) slider = nullptr;
    slider_ = slider;
    // A slider takes the whole gesture: no click, no scrolling of a view around it.
    pressed_ = slider ? nullptr : HandlerOf<Button>(hit);
    scroll_ = slider ? nullptr : HandlerOf<ScrollRect>(hit);
    InputField* field = HandlerOf<InputField>(hit);
    SetFocus(field && field->interactable ? field : nullptr);
    if (slider) {
        // The handle is taken where it was grabbed; a press beside it on the track moves it there.
        const float x = slider->HandleCentreX();
        const bool onHandle = std::abs(position.x - x) <= slider->HandleHalfSize();
        grab_ = onHandle ? position.x - x : 0.0f;
        if (!onHandle) slider->SetValue(slider->ValueAtX(position.x));
    }
}

void EventSystem::PointerMove(glm::vec2 position) {
    pointer_ = position;
    hasPointer_ = true;
    if (!down_) return;
    if (Slider* s = slider_.get()) {
        if (s->interactable && s->isActiveAndEnabled()) s->SetValue(s->ValueAtX(position.x - grab_));
        return;
    }
    if (!dragging_ && scroll_ && glm::length(position - pressAt_) >= dragThreshold) {
        // The drag takes over from a click that the press may have started.
        dragging_ = true;
        dragFrom_ = pressAt_;
        pressed_.reset();
    }
    if (dragging_ && scroll_) {
        scroll_->Scroll(position - dragFrom_);
        dragFrom_ = position;
    }
}

void EventSystem::PointerUp(glm::vec2 position) {
    PointerMove(position);
    if (!down_) return;
    down_ = false;
    Button* pressed = pressed_.get();
    pressed_.reset();
    scroll_.reset();
    slider_.reset();
    if (dragging_) {
        dragging_ = false;
        return;
    }
    if (pressed && HandlerOf<Button>(HitTest(position)) == pressed) {
        Ref<Button> keep(pressed);
        if (pressed->Click() && keep) buttonClicked.Raise(*keep);
    }
}

void EventSystem::Click(glm::vec2 position) {
    PointerDown(position);
    PointerUp(position);
}

void EventSystem::TypeText(std::string_view characters) {
    if (InputField* f = focused_.get()) f->Type(characters);
}

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    focused_ = field;
    if (old) old->onEndEdit.Raise(old->text());
}

bool EventSystem::ClickButton(std::string_view name) {
    Engine& e = Engine::Current();
    const SceneObject* found = nullptr;
    for (const auto& s : e.scenes())
        for (const auto& r : s->roots())
            if (!found) found = FindWithButton(*r, name);
    for (const auto& r : e.persistentScene().roots())
        if (!found) found = FindWithButton(*r, name);
    if (!found) throw Error("no active button on an object named \"" + std::string(name) + "\"");
    Button* b = found->GetComponent<Button>();
    Ref<Button> keep(b);
    const bool clicked = b->Click();
    if (clicked && keep) buttonClicked.Raise(*keep);
    return clicked;
}

void EventSystem::AfterLateUpdate() {
    for (size_t i = 0; i < grids_.size(); ++i) grids_[i]->Layout();
    for (size_t i = 0; i < scrollRects_.size(); ++i) scrollRects_[i]->Clamp();
    // No grid or scroll view to keep in shape: passed over until one comes.
    if (grids_.empty() && scrollRects_.empty()) SetIdle(kAfterLateUpdatePhase, true);
}

void EventSystem::AddCanvas(Canvas& c) { AddOnce(canvases_, c); }
void EventSystem::RemoveCanvas(Canvas& c) { std::erase(canvases_, &c); }
void EventSystem::AddGrid(GridLayoutGroup& g) {
    AddOnce(grids_, g);
    SetIdle(kAfterLateUpdatePhase, false);
}
void EventSystem::RemoveGrid(GridLayoutGroup& g) { std::erase(grids_, &g); }
void EventSystem::AddScrollRect(ScrollRect& s) {
    AddOnce(scrollRects_, s);
    SetIdle(kAfterLateUpdatePhase, false);
}
void EventSystem::RemoveScrollRect(ScrollRect& s) { std::erase(scrollRects_, &s); }

}  // namespace engine
