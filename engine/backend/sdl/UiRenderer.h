#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/Atlas.h"
#include "engine/backend/sdl/Batch.h"
#include "engine/backend/sdl/Fonts.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Engine;
class SceneObject;
class UiSprite;
class Image;
class Text;
class Button;
class Canvas;
class InputField;
class RectTransform;
class Slider;
}  // namespace engine

namespace engine::sdl {

// Draws what the UI components hold: screen-space canvases on top of the frame, world-space
// canvases and 3D text inside it. Every picture and glyph comes from one atlas, so a screen of
// UI is one draw call per clipping rectangle.
class UiRenderer {
  public:
    UiRenderer(Atlas& atlas, Fonts& fonts, std::filesystem::path assetsDir);

    // Screen canvases, topmost last; `size` is the drawable in pixels.
    void BuildScreen(Engine& engine, glm::ivec2 size, double time);
    int DrawScreen(glm::ivec2 size);

    // World-space canvases and 3D text into `batch` (which the scene draws with its camera).
    void BuildWorld(Engine& engine, Batch& batch);

    Batch& screenBatch() { return screen_; }
    // Labels of the last screen built whose text did not fit their box even set smaller: "name: \"text\"".
    const std::vector<std::string>& overflows() const { return overflows_; }

  private:
    struct Tint {
        Color mul = Color::White();
    };
    void Walk(const SceneObject& o, const Tint& tint, Batch& b, bool world, const glm::mat4& toWorld, const UiRect* parentLocal);
    void DrawImage(const Image& img, const UiRect& r, Color c, Batch& b, bool world, const glm::mat4& toWorld);
    void DrawSlider(const Slider& s, const UiRect& r, Color tint, Batch& b, bool world, const glm::mat4& toWorld);
    void DrawInputField(const InputField& in, const SceneObject& o, const UiRect& r, Color tint, Batch& b, bool world,
                        const glm::mat4& toWorld);
    // Narrows the clip to a mask's or a scroll view's rectangle on `o` (screen space only).
    void ClipToView(const SceneObject& o, const RectTransform* rt, Batch& b) const;
    void DrawText(const Text& t, const UiRect& r, Color c, float unit, Batch& b, bool world, const glm::mat4& toWorld);
    void DrawLine(std::string_view s, Fonts::Face face, float px, const UiRect& r, TextAnchor a, bool wrap, Color c, Batch& b,
                  bool world, const glm::mat4& toWorld);
    void Emit(Batch& b, bool world, const glm::mat4& toWorld, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
              std::uint32_t rgba);
    bool Fits(std::string_view text, Fonts::Face face, float px, const UiRect& r);
    Atlas::Region SpriteRegion(const UiSprite& s);
    Batch::Clip ClipOf(const UiRect& r) const;

    Atlas& atlas_;
    Fonts& fonts_;
    std::filesystem::path assets_;
    Batch screen_;
    std::unordered_map<const UiSprite*, Atlas::Region> sprites_;
    int spritesGeneration_ = -1;
    std::vector<Fonts::Quad> quads_;
    std::vector<std::string> overflows_;
    std::vector<glm::vec3> fan_;
    std::vector<glm::vec2> fanUv_;
    std::vector<const Canvas*> roots_;
    std::vector<const SceneObject*> stack_;
    glm::ivec2 size_{1, 1};
    double time_ = 0;
    const Button* pressed_ = nullptr;
    const void* focused_ = nullptr;
};

}  // namespace engine::sdl
