#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace engine {

class Engine;
class Button;
class Canvas;
class Graphic;
class GridLayoutGroup;
class InputField;
class ScrollRect;
class Slider;
class Component;
class SceneObject;

// Finds the UI widget under the pointer and sends it clicks, drags and typed characters.
//
// Its pointer feed (screen pixels, origin at the bottom left) is called by the input module from
// its frame state, or by tests and scripts; each call is handled at once. A click is the pointer
// going down and up over the same button that takes clicks; a drag longer than `dragThreshold`
// pixels over a scroll view scrolls it instead. A press on an interactable slider drags it until
// the pointer goes up (Slider says how). Hits are tested against the active widgets that
// take pointer hits, topmost first: a canvas of a higher sorting order (then the one enabled
// later) above another, and within a canvas later siblings and children above earlier ones.
// World-space canvases take no hits here.
class EventSystem final : public EngineModule {
  public:
    // Listens to the input module's pointer events and typed characters of each frame.
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;
    void PointerPhase() override;

    // Of the running engine.
    static EventSystem& current();

    float dragThreshold = 10;

    // The player's UI scale (the configuration's ui_scale): every screen canvas scales by it.
    // Values that are not positive and finite count as 1.
    void SetUiScale(float scale);
    float uiScale() const { return uiScale_; }
    // Drawable pixels per window point (2 on a high-DPI display): a canvas of constant pixel size
    // scales by it too, so that it keeps its size on the display. The window sets it.
    void SetPixelDensity(float density);
    float pixelDensity() const { return pixelDensity_; }
    // A button took a click (from the pointer or ClickButton), after its listeners ran.
    Signal<Button&> buttonClicked;

    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void TypeText(std::string_view characters);
    // Down and up at one place.
    void Click(glm::vec2 position);

    // Is the last pointer position the feed gave over a widget that takes hits?
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(glm::vec2 position) const;
    // The topmost graphic taking hits at a screen position, or none.
    Graphic* Raycast(glm::vec2 position) const;
    // The topmost widget taking the pointer there: such a graphic or an interactable slider.
    Component* HitTest(glm::vec2 position) const;

    // Clicks the button of the active scene object with this name (or a path ending in it, such
    // as "LevelMap/Back"), as a script would. An error names the object when there is no such
    // active object with a button; returns false when the button ignores the click.
    bool ClickButton(std::string_view name);

    InputField* focused() const { return focused_.get(); }
    // The button the pointer went down on, while it is held (drawn pressed by the frontend).
    Button* pressed() const { return pressed_.get(); }
    // The slider being dragged, while the pointer is held.
    Slider* dragged() const { return slider_.get(); }
    // The enabled canvases, in the order they were enabled (the frontend draws them).
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Moves the focus; the field that loses it ends its editing.
    void SetFocus(InputField* field);

    // Layout of grids, then clamping of scroll views, once the frame's code has run.
    void AfterLateUpdate() override;

    // --- used by the widgets ---------------------------------------------------------------------
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddGrid(GridLayoutGroup& g);
    void RemoveGrid(GridLayoutGroup& g);
    void AddScrollRect(ScrollRect& s);
    void RemoveScrollRect(ScrollRect& s);

  private:
    Component* Hit(glm::vec2 position, bool sliders) const;

    std::vector<Canvas*> canvases_;
    std::vector<GridLayoutGroup*> grids_;
    std::vector<ScrollRect*> scrollRects_;

    Engine& engine_;
    int inputConnection_ = 0;
    glm::vec2 pointer_{0, 0};
    bool hasPointer_ = false;
    bool down_ = false;
    bool dragging_ = false;
    glm::vec2 pressAt_{0, 0};
    glm::vec2 dragFrom_{0, 0};
    Ref<Button> pressed_;
    Ref<ScrollRect> scroll_;
    Ref<Slider> slider_;
    float uiScale_ = 1;
    float pixelDensity_ = 1;
    float grab_ = 0;  // pointer x minus the handle's centre when the drag began
    Ref<InputField> focused_;
};

}  // namespace engine
