/*
 * Turns UI canvases and 3D text into coloured, textured shapes in a Batch, and draws the screen's
 * batch with OpenGL. BuildScreen sorts the root canvases and hands them to Walk, which goes down
 * the object tree, works out rectangles, tints and clips, and passes pictures, texts, sliders and
 * input fields to the drawing methods. BuildWorld takes the same path with a matrix for
 * world-space canvases, then adds 3D text, and leaves the drawing to its caller. BuildScreen has
 * to run before DrawScreen, which draws what was last built. Glyph quads and fan points pass
 * through shared scratch vectors, so their contents last only until the next text or fan.
 */
#include "engine/backend/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Translation.h"
#include "engine/render/Texture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSprite.h"

namespace engine::sdl {

namespace {
Color Mul(Color a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The rectangle of a widget inside its parent's, in the canvas's own units (world-space canvases).
UiRect LocalRect(const RectTransform& rt, const UiRect* parent) {
    // A root has no anchors to resolve, so its pivot lands on the origin: a size of 200x100 with
    // pivot 0.5 starts at (-100, -50).
    if (!parent) return {-rt.pivot * rt.sizeDelta, rt.sizeDelta};
    const glm::vec2 amin = parent->min + parent->size * rt.anchorMin;
    const glm::vec2 amax = parent->min + parent->size * rt.anchorMax;
    // The delta is added to the span between the anchors: anchors 0 and 1 in a parent 300 wide
    // with a delta of -20 give 280, while equal anchors leave just the delta.
    const glm::vec2 size = (amax - amin) + rt.sizeDelta;
    const glm::vec2 pivotAt = amin + (amax - amin) * rt.pivot + rt.anchoredPosition;
    const glm::vec3& ls = rt.transform().localScale();
    // Scaling is about the pivot, which keeps its place while the edges move.
    const glm::vec2 scaled = size * glm::vec2(ls.x, ls.y);
    return {pivotAt - scaled * rt.pivot, scaled};
}

// Where a ray from `c` along `d` leaves the rectangle.
glm::vec2 Exit(const UiRect& r, glm::vec2 c, glm::vec2 d) {
    float t = 1e30f;
    for (int a = 0; a < 2; ++a) {
        // An axis the ray hardly moves along is skipped. Straight up from a left corner the cosine
        // is about -4e-8, not 0; dividing the zero distance by it would give t = 0 and fold the
        // point onto the corner.
        if (d[a] > 1e-6f)
            t = std::min(t, (r.max()[a] - c[a]) / d[a]);
        else if (d[a] < -1e-6f)
            t = std::min(t, (r.min[a] - c[a]) / d[a]);
    }
    return c + d * std::max(t, 0.0f);
}
}  // namespace

// The atlas and the fonts are held by reference, so both must outlive the renderer.
UiRenderer::UiRenderer(Atlas& atlas, Fonts& fonts, std::filesystem::path assetsDir)
    : atlas_(atlas), fonts_(fonts), assets_(std::move(assetsDir)) {
    quads_.reserve(1024);
}

Atlas::Region UiRenderer::SpriteRegion(const UiSprite& s) {
    // Cached regions belong to one generation of the atlas. When the number differs they are all
    // dropped, and a sprite is added again at its next use.
    if (spritesGeneration_ != atlas_.generation()) {
        sprites_.clear();
        spritesGeneration_ = atlas_.generation();
    }
    if (auto it = sprites_.find(&s); it != sprites_.end()) return it->second;
    Atlas::Region r;
    try {
        std::filesystem::path file = assets_ / s.resourcePath();
        // The suffix is appended, not swapped in, so a dotted name survives: "star.v2" becomes
        // "star.v2.png".
        if (file.extension() != ".png") file += ".png";
        auto tex = Texture::FromPng(file, s.resourcePath());
        r = atlas_.Add(tex->width(), tex->height(), tex->pixels().data());
        if (!r.ok)
            Log::Warningf("UI sprite \"{}\" ({}x{}) does not fit in the UI atlas; drawn white", s.resourcePath(), tex->width(),
                          tex->height());
    } catch (const std::exception& e) { Log::Warningf("UI sprite \"{}\" cannot be drawn: {}", s.resourcePath(), e.what()); }
    // Failures are stored as well, so a missing file is read and warned about once per atlas
    // generation instead of in every frame.
    sprites_[&s] = r;
    return r;
}

Batch::Clip UiRenderer::ClipOf(const UiRect& r) const {
    // Rounds outwards so that partly covered pixels stay visible: x from 10.4 to 30.4 gives a clip
    // at 10 that is 21 wide.
    const int x0 = static_cast<int>(std::floor(r.min.x)), y0 = static_cast<int>(std::floor(r.min.y));
    const int x1 = static_cast<int>(std::ceil(r.max().x)), y1 = static_cast<int>(std::ceil(r.max().y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void UiRenderer::Emit(Batch& b, bool world, const glm::mat4& m, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1,
                      std::uint32_t rgba) {
    // The matrix counts only in world space; screen rectangles are already in pixels.
    if (world)
        b.Rect(m, p0, p1, uv0, uv1, rgba);
    else
        b.Rect(p0, p1, uv0, uv1, rgba);
}

void UiRenderer::DrawImage(const Image& img, const UiRect& rIn, Color c, Batch& b, bool world, const glm::mat4& m) {
    UiRect r = rIn;
    // These coordinates stay when there is no sprite or it has no place in the atlas, which leaves
    // a flat rectangle in the given colour.
    glm::vec2 uv0 = atlas_.whiteUv(), uv1 = atlas_.whiteUv();
    if (img.sprite) {
        const Atlas::Region reg = SpriteRegion(*img.sprite);
        if (reg.ok) {
            uv0 = reg.uv0;
            uv1 = reg.uv1;
        }
        if (img.preserveAspect && img.sprite->height() > 0) {
            const float aspect = static_cast<float>(img.sprite->width()) / static_cast<float>(img.sprite->height());
            glm::vec2 s = r.size;
            // Shrinks the side that is too long. A 2:1 sprite in a 300x100 box becomes 200x100, in
            // a 100x100 box 100x50, centred either way.
            if (s.x / std::max(s.y, 1e-6f) > aspect)
                s.x = s.y * aspect;
            else
                s.y = s.x / aspect;
            r = {r.center() - s * 0.5f, s};
        }
    }
    const std::uint32_t rgba = Batch::Pack(c);
    if (img.type != ImageType::Filled || img.fillAmount() >= 1.0f) {
        Emit(b, world, m, r.min, r.max(), uv0, uv1, rgba);
        return;
    }
    const float f = img.fillAmount();
    if (f <= 0) return;
    // Maps a point of the rectangle to its place in the sprite, so a partial fill crops the
    // picture instead of squeezing it. The lower bound on the size keeps an empty rectangle from
    // dividing by zero.
    auto uvAt = [&](glm::vec2 p) { return uv0 + (p - r.min) / glm::max(r.size, glm::vec2(1e-6f)) * (uv1 - uv0); };
    if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
        const int a = img.fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 p0 = r.min, p1 = r.max();
        // Origin 0 grows from the left or bottom, other values from the opposite edge: a quarter
        // of a width of 200 covers 0 to 50 or 150 to 200.
        if (img.fillOrigin == 0)
            p1[a] = r.min[a] + r.size[a] * f;
        else
            p0[a] = r.max()[a] - r.size[a] * f;
        Emit(b, world, m, p0, p1, uvAt(p0), uvAt(p1), rgba);
        return;
    }
    // Radial fills: a fan from the centre (360), an edge's middle (180) or a corner (90).
    glm::vec2 centre = r.center();
    float start = 0, range = 2 * glm::pi<float>();
    // Brings negative origins into 0 to 3 as well, since % keeps the sign: -1 becomes 3. The
    // tables below are indexed with it.
    const int o = ((img.fillOrigin % 4) + 4) % 4;
    if (img.fillMethod == FillMethod::Radial360) {
        const float starts[4] = {-glm::half_pi<float>(), glm::pi<float>(), glm::half_pi<float>(), 0};  // bottom, left, top, right
        start = starts[o];
    } else if (img.fillMethod == FillMethod::Radial180) {
        range = glm::pi<float>();
        // Middles of the bottom, left, top and right edges. The start angle runs along the edge:
        // from the bottom middle, angles falling from pi to 0 sweep across the whole rectangle.
        const glm::vec2 centres[4] = {
            {r.center().x, r.min.y}, {r.min.x, r.center().y}, {r.center().x, r.max().y}, {r.max().x, r.center().y}};
        const float starts[4] = {glm::pi<float>(), glm::half_pi<float>(), 0, -glm::half_pi<float>()};
        centre = centres[o];
        start = starts[o];
        if (!img.fillClockwise) start -= range;
    } else {
        range = glm::half_pi<float>();
        // Corners clockwise from the bottom left. There the clockwise sweep starts straight up
        // along the left edge and ends along the bottom one.
        const glm::vec2 corners[4] = {r.min, {r.min.x, r.max().y}, r.max(), {r.max().x, r.min.y}};
        const float starts[4] = {glm::half_pi<float>(), 0, -glm::half_pi<float>(), glm::pi<float>()};
        centre = corners[o];
        start = starts[o];
        if (!img.fillClockwise) start -= range;
    }
    const float dir = (img.fillMethod == FillMethod::Radial360 && !img.fillClockwise) ? 1.0f : -1.0f;
    if (img.fillMethod != FillMethod::Radial360 && !img.fillClockwise) start += range;
    // The segment count follows the swept angle at 64 to a full turn, plus one: half of a full
    // circle gets 33.
    const int steps = std::max(2, static_cast<int>(std::ceil(64 * f * range / (2 * glm::pi<float>()))) + 1);
    fan_.clear();
    fanUv_.clear();
    auto push = [&](glm::vec2 p) {
        // The matrix is applied here because a fan does not go through Emit. Texture coordinates
        // come from the point before it is transformed.
        fan_.push_back(world ? glm::vec3(m * glm::vec4(p, 0, 1)) : glm::vec3(p, 0));
        fanUv_.push_back(uvAt(p));
    };
    push(centre);
    // Both ends are included: n segments need n + 1 rim points after the centre.
    for (int i = 0; i <= steps; ++i) {
        const float a = start + dir * range * f * static_cast<float>(i) / static_cast<float>(steps);
        push(Exit(r, centre, {std::cos(a), std::sin(a)}));
    }
    b.Fan(fan_, fanUv_, rgba);
}

void UiRenderer::DrawLine(std::string_view s, Fonts::Face face, float px, const UiRect& r, TextAnchor a, bool wrap, Color c,
                          Batch& b, bool world, const glm::mat4& m) {
    // Layout's output goes to the shared vector, so whatever an earlier call left there is gone.
    quads_.clear();
    fonts_.Layout(s, face, px, r, a, wrap, !world, quads_);
    const std::uint32_t rgba = Batch::Pack(c);
    for (const Fonts::Quad& q : quads_) Emit(b, world, m, q.p0, q.p1, q.uv0, q.uv1, rgba);
}

// Whether laid-out glyphs stay inside their label's box (a little room for accents and descenders)
// and no word is wider than the box, which the layout would break inside the word.
bool UiRenderer::Fits(std::string_view text, Fonts::Face face, float px, const UiRect& r) {
    // The slack grows with the type: at 40 px it is 2.6 sideways and 10 up and down. The quads
    // tested are those the caller has just laid out at this same size.
    const float dx = 1 + px * 0.04f, dy = px * 0.25f;
    for (const Fonts::Quad& q : quads_)
        if (q.p0.x < r.min.x - dx || q.p1.x > r.max().x + dx || q.p0.y < r.min.y - dy || q.p1.y > r.max().y + dy) return false;
    for (size_t b = 0; b < text.size();) {
        // At the last word the search finds nothing and the end becomes the text's size, which
        // ends the loop. Runs of spaces give empty words, skipped below.
        const size_t e = std::min(text.find_first_of(" \n", b), text.size());
        if (e > b && fonts_.Measure(text.substr(b, e - b), face, px) > r.size.x + dx) return false;
        b = e + 1;
    }
    return true;
}

void UiRenderer::DrawText(const Text& t, const UiRect& r, Color c, float unit, Batch& b, bool world, const glm::mat4& m) {
    if (t.text.empty()) return;
    const Fonts::Face face =
        t.font.find("Bold") != std::string::npos || t.font.find("bold") != std::string::npos ? Fonts::kBold : Fonts::kRegular;
    // Labels hold the English text; the language in use is looked up as they are drawn.
    const char* shown = Tr(t.text);
    float px = static_cast<float>(std::max(t.fontSize, 1)) * unit;
    // Shrinking needs a screen box with an area; other text is laid out once at its full size.
    if (world || r.size.x <= 0 || r.size.y <= 0) {
        DrawLine(shown, face, px, r, t.alignment, true, c, b, world, m);
        return;
    }
    // A text longer than its box (a long word of some language) is set smaller until it fits, down
    // to two thirds of its size; beyond that it is drawn as it falls and counted as overflowing.
    const float least = px * 0.66f;
    for (;;) {
        quads_.clear();
        fonts_.Layout(shown, face, px, r, t.alignment, true, true, quads_);
        if (Fits(shown, face, px, r)) break;
        // Tests the next size before taking it, so at most four steps are made: 40 px goes to
        // 36.8, 33.9, 31.1 and 28.7, and the fifth would fall just under the limit of 26.4.
        if (px * 0.92f < least) {
            overflows_.push_back(t.gameObject().name() + ": \"" + shown + "\"");
            break;
        }
        px *= 0.92f;
    }
    const std::uint32_t rgba = Batch::Pack(c);
    // Draws the quads of the last pass, whether they fit or not, without another layout.
    for (const Fonts::Quad& q : quads_) Emit(b, world, m, q.p0, q.p1, q.uv0, q.uv1, rgba);
}

void UiRenderer::Walk(const SceneObject& o, const Tint& tint, Batch& b, bool world, const glm::mat4& m,
                      const UiRect* parentLocal) {
    // Returning here leaves out the children too.
    if (!o.activeInHierarchy() || o.destroyRequested()) return;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    UiRect r;
    float unit = 1;
    if (rt) {
        if (world) {
            // In world space rectangles are built from the parent's on the way down and the matrix
            // places them at the end; on the screen the transform gives pixels directly.
            r = LocalRect(*rt, parentLocal);
        } else {
            r = rt->ScreenRect();
            unit = rt->UnitScale().y;
        }
    } else if (parentLocal) {
        r = *parentLocal;
    }
    // This copy goes down to the children, so a disabled button also fades what lies under it, and
    // nested ones multiply: 0.6 twice gives 0.36.
    Tint here = tint;
    const Button* button = o.GetComponent<Button>();
    Color own = Color::White();
    if (button) {
        if (!button->interactable || !button->enabled()) {
            own = {0.78f, 0.78f, 0.78f, 0.5f};
            here.mul = Mul(here.mul, {1, 1, 1, 0.6f});
        } else if (button == pressed_) {
            own = {0.78f, 0.78f, 0.78f, 1};
        }
    }
    for (const auto& comp : o.components()) {
        Component* cp = comp.get();
        if (auto* img = dynamic_cast<Image*>(cp)) {
            // Uses the incoming tint, not the one for children: a disabled button's own picture
            // gets alpha 0.5 from its state colour and not 0.5 x 0.6.
            if (img->isActiveAndEnabled()) DrawImage(*img, r, Mul(Mul(img->color, own), tint.mul), b, world, m);
        } else if (auto* txt = dynamic_cast<Text*>(cp)) {
            if (txt->isActiveAndEnabled()) DrawText(*txt, r, Mul(txt->color, here.mul), unit, b, world, m);
        } else if (auto* sl = dynamic_cast<Slider*>(cp)) {
            if (sl->isActiveAndEnabled()) DrawSlider(*sl, r, here.mul, b, world, m);
        } else if (auto* in = dynamic_cast<InputField*>(cp)) {
            if (in->isActiveAndEnabled()) DrawInputField(*in, o, r, here.mul, b, world, m);
        }
    }
    // The clip is narrowed after the object's own components are drawn, so it limits only the
    // children, and is put back afterwards for the siblings.
    const Batch::Clip outer = b.clip();
    if (!world) ClipToView(o, rt, b);
    // An object without a RectTransform passes on the rectangle it was given, so plain grouping
    // objects do not break the chain.
    for (int i = 0; i < o.childCount(); ++i) Walk(o.child(i), here, b, world, m, rt ? &r : parentLocal);
    b.SetClip(outer);
}

void UiRenderer::DrawSlider(const Slider& s, const UiRect& r, Color tint, Batch& b, bool world, const glm::mat4& m) {
    // A track, the filled part and a round handle.
    const float h = std::max(4.0f, r.size.y * 0.3f);
    const glm::vec2 c0{r.min.x, r.center().y - h / 2}, c1{r.max().x, r.center().y + h / 2};
    const glm::vec2 w = atlas_.whiteUv();
    Emit(b, world, m, c0, c1, w, w, Batch::Pack(Mul({0, 0, 0, 0.35f}, tint)));
    // The middle of the handle and the end of the filled part: a value of 0.25 on a width of 200
    // lies 50 from the left.
    const float x = r.min.x + r.size.x * s.normalizedValue();
    Emit(b, world, m, c0, {x, c1.y}, w, w, Batch::Pack(Mul({1.0f, 0.82f, 0.4f, 1}, tint)));
    // Half the handle's side. As it is centred on the value, half of it lies outside the rectangle
    // at either end of the range.
    const float k = r.size.y * Slider::kHandleSize / 2;
    Emit(b, world, m, {x - k, r.center().y - k}, {x + k, r.center().y + k}, w, w, Batch::Pack(Mul(Color::White(), tint)));
}

void UiRenderer::DrawInputField(const InputField& in, const SceneObject& o, const UiRect& r, Color tint, Batch& b, bool world,
                                const glm::mat4& m) {
    // A field shows its text through a child Text when it has one; else it is drawn here.
    const Text* shown = nullptr;
    for (int i = 0; i < o.childCount() && !shown; ++i)
        if (const auto* t = o.child(i).GetComponent<Text>(); t && t->isActiveAndEnabled()) shown = t;
    const Color textColor = shown ? Mul(shown->color, tint) : Mul({0.1f, 0.12f, 0.18f, 1}, tint);
    float px = std::max(8.0f, r.size.y * 0.5f);
    // Leaves a quarter of the height free at each side: a 200x40 field has 180 for its text.
    UiRect tr{{r.min.x + r.size.y * 0.25f, r.min.y}, {std::max(0.0f, r.size.x - r.size.y * 0.5f), r.size.y}};
    TextAnchor anchor = TextAnchor::MiddleLeft;
    if (shown) {
        const auto* srt = shown->GetComponent<RectTransform>();
        tr = srt->ScreenRect();
        px = static_cast<float>(std::max(shown->fontSize, 1)) * srt->UnitScale().y;
        anchor = shown->alignment;
    }
    const Batch::Clip keep = b.clip();
    if (!world) b.SetClip(ClipOf(r));
    // A child Text is drawn when Walk reaches it, so drawing the string here too would double it.
    if (!shown) DrawLine(in.text(), Fonts::kRegular, px, tr, anchor, false, textColor, b, world, m);
    // The caret shows for the first 0.6 of each second.
    if (static_cast<const void*>(&in) == focused_ && std::fmod(time_, 1.0) < 0.6) {
        const float w = fonts_.Measure(
            in.text(), shown && shown->font.find("Bold") != std::string::npos ? Fonts::kBold : Fonts::kRegular, px);
        // Relies on TextAnchor listing its values in rows of left, centre, right.
        const int col = static_cast<int>(anchor) % 3;
        // The caret stands 2 past the end of the text: centred text ends half its width right of
        // the middle, right-aligned text at the box's edge.
        const float x = (col == 0 ? tr.min.x + w : col == 1 ? tr.center().x + w / 2 : tr.max().x) + 2;
        const glm::vec2 wuv = atlas_.whiteUv();
        Emit(b, world, m, {x, r.center().y - px * 0.55f}, {x + std::max(2.0f, px * 0.08f), r.center().y + px * 0.55f}, wuv, wuv,
             Batch::Pack(textColor));
    }
    b.SetClip(keep);
}

void UiRenderer::ClipToView(const SceneObject& o, const RectTransform* rt, Batch& b) const {
    // A mask, or a scroll view's viewport, shows the content only inside its rectangle.
    const Batch::Clip outer = b.clip();
    const RectTransform* view = nullptr;
    // An active mask takes precedence over a scroll view on the same object.
    if (const auto* mask = o.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled())
        view = rt;
    else if (const ScrollRect* sr = o.GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled())
        view = sr->viewport ? sr->viewport.get() : rt;
    if (!view) return;
    Batch::Clip c = ClipOf(view->ScreenRect());
    // A negative width means no clip yet. Otherwise the two are intersected: 0 to 100 with 60 to
    // 160 leaves 60 to 100. Disjoint ones must give 0, as a negative width would read as no clip.
    if (outer.w >= 0) {
        const int x0 = std::max(c.x, outer.x), y0 = std::max(c.y, outer.y);
        const int x1 = std::min(c.x + c.w, outer.x + outer.w), y1 = std::min(c.y + c.h, outer.y + outer.h);
        c = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    b.SetClip(c);
}

void UiRenderer::BuildScreen(Engine& engine, glm::ivec2 size, double time) {
    size_ = size;
    time_ = time;
    overflows_.clear();
    // Emptied before the event system is looked up, so without one DrawScreen has nothing to draw
    // instead of repeating old content.
    screen_.Clear();
    screen_.SetTexture(atlas_.texture(), &atlas_.uvScale());
    auto* es = engine.FindModule<EventSystem>();
    if (!es) return;
    // Both pointers are only compared with addresses met during the walk, not followed.
    pressed_ = es->pressed();
    focused_ = es->focused();
    // Lower sorting orders first; equal orders in the order they were enabled.
    std::vector<const Canvas*>& roots = roots_;
    roots.clear();
    // Nested canvases are left out because Walk reaches them through their root.
    for (const Canvas* c : es->canvases())
        if (c->isActiveAndEnabled() && c->renderMode != CanvasRenderMode::WorldSpace && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : roots) Walk(c->gameObject(), {}, screen_, false, glm::mat4(1), nullptr);
}

int UiRenderer::DrawScreen(glm::ivec2 size) {
    if (screen_.empty()) return 0;
    atlas_.Bind(0);
    // One unit is one pixel, with the origin at the bottom left and y upwards.
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
    // The order in the batch decides what is on top; with a depth test the frame's 3D content
    // could hide the UI.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return screen_.Draw(ortho);
}

void UiRenderer::BuildWorld(Engine& engine, Batch& b) {
    // The batch is not cleared here; new content is added to what the caller has in it.
    b.SetTexture(atlas_.texture(), &atlas_.uvScale());
    if (auto* es = engine.FindModule<EventSystem>()) {
        pressed_ = es->pressed();
        for (const Canvas* c : es->canvases()) {
            if (!c->isActiveAndEnabled() || c->renderMode != CanvasRenderMode::WorldSpace || !c->isRootCanvas()) continue;
            // The canvas's own scale is in its transform; its rectangle is in canvas units.
            Walk(c->gameObject(), {}, b, true, c->transform().localToWorldMatrix(), nullptr);
        }
    }
    // 3D text: an em of characterSize x fontSize / 10 world units, in its object's xy plane.
    std::vector<const SceneObject*>& stack = stack_;
    auto visit = [&](const SceneObject& root) {
        stack.clear();
        stack.push_back(&root);
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy() || o->destroyRequested()) continue;
            if (const auto* tm = o->GetComponent<TextMesh>(); tm && !tm->text.empty()) {
                const float px = static_cast<float>(tm->fontSize > 0 ? tm->fontSize : 32);
                const float em = tm->characterSize * px / 10.0f;
                glm::mat4 world = o->transform().localToWorldMatrix();
                // Keeps the position only, so the object's rotation and scale no longer affect the
                // text.
                if (tm->keepUpright) world = glm::translate(glm::mat4(1), o->transform().position());
                // Text is laid out at px units per em and scaled down to world size: characterSize
                // 1 at 32 gives an em of 3.2, a factor of 0.1.
                const glm::mat4 m = world * glm::scale(glm::mat4(1), glm::vec3(em / px));
                // A soft dark copy behind it keeps light text readable on light blocks.
                const glm::mat4 behind = m * glm::translate(glm::mat4(1), glm::vec3(px * 0.05f, -px * 0.05f, px * 0.01f));
                // An empty box at the origin makes the anchor refer to the object's position, and
                // wrapping is off because the box has no width. The copy comes first so that the
                // text blends over it.
                DrawLine(tm->text, Fonts::kBold, px, {{0, 0}, {0, 0}}, tm->anchor, false, {0, 0, 0, 0.55f * tm->color.a}, b, true,
                         behind);
                DrawLine(tm->text, Fonts::kBold, px, {{0, 0}, {0, 0}}, tm->anchor, false, tm->color, b, true, m);
            }
            // Pushed in reverse so that the first child is popped first and siblings are drawn in
            // order.
            for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(&o->child(i));
        }
    };
    for (const auto& s : engine.scenes())
        for (const auto& r : s->roots()) visit(*r);
    for (const auto& r : engine.persistentScene().roots()) visit(*r);
}

}  // namespace engine::sdl
