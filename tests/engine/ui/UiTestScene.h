#pragma once
// Builds small UI trees in code: a canvas filling the screen, rectangles with images in it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A phone screen of 1080 × 1920 pixels and a canvas made for it: one unit is one pixel.
inline engine::Engine::Options Screen(int width, int height) {
    engine::Engine::Options o;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}
inline engine::Engine::Options Phone() { return Screen(1080, 1920); }

inline engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.AddComponent<engine::RectTransform>();
    auto& c = o.AddComponent<engine::Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

// A rectangle centred on its anchors (the parent's centre unless given), with an image that takes hits.
inline engine::RectTransform& MakeRect(engine::SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                                       bool withImage = true) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.transform().SetParent(&parent.transform(), false);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    if (withImage) o.AddComponent<engine::Image>();
    return rt;
}

inline engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                                  int* clicks) {
    engine::RectTransform& rt = MakeRect(parent, name, position, size);
    auto& b = rt.gameObject().AddComponent<engine::Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

// The screen point of a position given in canvas units from the screen centre.
inline glm::vec2 At(float x, float y) { return {540 + x, 960 + y}; }

}  // namespace uitest
