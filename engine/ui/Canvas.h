#pragma once
#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize fits the reference resolution to the screen.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// The root of a UI tree. A root canvas on the screen fills it; its scale turns the units of the
// widgets' positions and sizes into screen pixels. With ScaleWithScreenSize a layout made for
// `referenceResolution` keeps its proportions: the scale follows the screen's width (match 0),
// its height (match 1), or a blend of both on a logarithmic scale. Expand keeps the whole
// reference rectangle on the screen at any aspect (the smaller of the two scales), so a layout
// made inside it never leaves the screen; Shrink takes the larger scale. The player's UI scale
// (EventSystem::uiScale) multiplies every mode (Expand only as far as the reference width still
// fits the screen); a constant pixel size also follows the pixel density of a high-DPI display.
class Canvas final : public Behaviour {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // canvases with a higher order lie on top
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float scaleFactor = 1;  // the scale of ConstantPixelSize

    static void Fields(FieldList& f);

    // Screen pixels per unit of this canvas.
    float ScaleFactor() const;
    // True when no canvas lies above this one.
    bool isRootCanvas() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
