/*
 * Works out where the main camera must stand so that the running level fills the free part of the
 * screen. Each late update finds the running level and the free rectangle, and frames again only
 * when one of them is new. The level's box is measured when the level is first seen, or on
 * Refresh, and kept in between, so moving parts do not shift the view. Framing turns box and
 * rectangle into a camera position; after that the backdrop is stretched to cover a perspective
 * camera's view.
 */
#include "game/Level/LevelCamera.h"

#include "game/Level/LevelFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/Components/PositionPingPongChanger.h"
#include "framework/Components/SmoothRotation.h"

void LevelCamera::Fields(engine::FieldList& f) {
    f.Add("playArea", &LevelCamera::playArea);
    f.Add("keepClear", &LevelCamera::keepClear);
    f.Add("margin", &LevelCamera::margin);
    f.Add("headroom", &LevelCamera::headroom);
    f.Add("levelFolderName", &LevelCamera::levelFolderName);
    f.Add("backdropName", &LevelCamera::backdropName);
}

LevelCamera* LevelCamera::Main() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->GetComponent<LevelCamera>() : nullptr;
}

namespace {

// The comparisons are strict: rectangles that only share an edge do not overlap, so an area
// already cut along a control is not cut by it again.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

float Area(const engine::UiRect& r) { return std::max(0.f, r.size.x) * std::max(0.f, r.size.y); }

// Edges in the wrong order give a size of zero instead of a negative one, so such a cut loses to
// one with real area in SafeRect.
engine::UiRect FromEdges(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)}};
}

}  // namespace

engine::UiRect LevelCamera::SafeRect() const {
    const engine::Engine& e = engine::Engine::Current();
    engine::UiRect s{{0, 0}, {static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())}};
    if (const engine::RectTransform* area = playArea.get()) s = area->ScreenRect();
    // A control over the area cuts it back on the side that keeps the most of it.
    for (const auto& k : keepClear) {
        const engine::RectTransform* r = k.get();
        if (!r || !r->gameObject().activeInHierarchy()) continue;
        const engine::UiRect c = r->ScreenRect();
        if (!Overlap(s, c)) continue;
        const glm::vec2 lo = s.min, hi = s.max();
        // The parts below, above, left and right of the control. For an area of 1000 by 2000 and a
        // control from (0, 0) to (400, 300), below and left are empty, above is 1000 by 1700 and
        // right is 600 by 2000, so the part above is kept.
        const engine::UiRect cuts[] = {FromEdges(lo.x, lo.y, hi.x, c.min.y), FromEdges(lo.x, c.max().y, hi.x, hi.y),
                                       FromEdges(lo.x, lo.y, c.min.x, hi.y), FromEdges(c.max().x, lo.y, hi.x, hi.y)};
        s = *std::max_element(std::begin(cuts), std::end(cuts), [](const auto& a, const auto& b) { return Area(a) < Area(b); });
    }
    return s;
}

engine::Bounds LevelCamera::LevelBounds(const engine::SceneObject& level) const {
    bool any = false;
    glm::vec3 lo(0), hi(0);
    auto add = [&](glm::vec3 a, glm::vec3 b) {
        lo = any ? glm::min(lo, a) : a;
        hi = any ? glm::max(hi, b) : b;
        any = true;
    };
    std::vector<const engine::SceneObject*> stack{&level};
    while (!stack.empty()) {
        const engine::SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping an object skips all below it too, as its children are not pushed. The level
        // itself is framed even if it bears the backdrop's name.
        if (!o->activeInHierarchy() || o->destroyRequested() || (o != &level && o->name() == backdropName)) continue;
        for (int i = 0; i < o->childCount(); ++i) stack.push_back(&o->child(i));
        for (const auto& c : o->components()) {
            const auto* r = engine::ComponentCast<const engine::Renderer>(c.get());
            if (!r || !r->enabled()) continue;
            const engine::Bounds b = r->bounds();
            glm::vec3 mn = b.min(), mx = b.max();
            // A mover's whole path, a turning beam's whole circle.
            for (const engine::Transform* t = &o->transform(); t; t = t->parent()) {
                // A mover on any ancestor up to the level carries this renderer along. Each
                // widening starts from the renderer's present box, so the sweeps of several movers
                // are joined, not added up.
                const engine::SceneObject& owner = t->gameObject();
                if (const auto* p = owner.GetComponent<Framework::Components::PositionPingPongChanger>()) {
                    // The offsets are turned into world axes first. A box from 1 to 2 on x with
                    // turned offsets of -2 and 2 grows to -1 to 4.
                    const glm::vec3 a = t->rotation() * p->minPosOffset, z = t->rotation() * p->maxPosOffset;
                    mn = glm::min(mn, glm::min(b.min() + a, b.min() + z));
                    mx = glm::max(mx, glm::max(b.max() + a, b.max() + z));
                }
                if (const auto* s = owner.GetComponent<Framework::Components::SmoothRotation>()) {
                    if (glm::length(s->rotationVector) > 0) {
                        const glm::vec3 pivot = t->position();
                        // The corner farthest from the pivot sets the circle: a beam reaching 2 by
                        // 0.15 from its pivot gets a radius of about 2.006 in x and y. Any turn
                        // other than zero is treated as one about z, so the depth stays.
                        const glm::vec2 far = glm::max(glm::abs(glm::vec2(b.min()) - glm::vec2(pivot)),
                                                       glm::abs(glm::vec2(b.max()) - glm::vec2(pivot)));
                        const float radius = glm::length(far);
                        mn = glm::min(mn, glm::vec3(pivot.x - radius, pivot.y - radius, mn.z));
                        mx = glm::max(mx, glm::vec3(pivot.x + radius, pivot.y + radius, mx.z));
                    }
                }
                if (&owner == &level) break;
            }
            add(mn, mx);
        }
    }
    if (const auto* room = level.GetComponent<LevelFrame>()) {
        const glm::vec3 at = level.transform().position();
        // The room is given in x and y only. Its depth is that of the renderers found so far, or
        // the level's own z when there are none.
        add(at + glm::vec3(room->roomMin, any ? lo.z - at.z : 0), at + glm::vec3(room->roomMax, any ? hi.z - at.z : 0));
    }
    if (!any) return engine::Bounds(level.transform().position(), glm::vec3(1));
    hi.y += headroom;
    return engine::Bounds::FromMinMax(lo, hi);
}

void LevelCamera::Start() {
    if (engine::SceneObject* f = engine::SceneObject::Find(levelFolderName)) folder_ = f;
}

engine::SceneObject* LevelCamera::RunningLevel() {
    if (!folder_) {
        if (engine::SceneObject* f = engine::SceneObject::Find(levelFolderName)) folder_ = f;
        if (!folder_) return nullptr;
    }
    // A new clone is the last child; the old one goes at the end of the frame.
    for (int i = folder_->childCount() - 1; i >= 0; --i) {
        engine::SceneObject& c = folder_->child(i);
        if (!c.destroyRequested() && c.activeSelf()) return &c;
    }
    return nullptr;
}

void LevelCamera::Refresh() {
    if (engine::SceneObject* level = RunningLevel()) {
        bounds_ = LevelBounds(*level);
        FrameLevel(*level);
    }
}

void LevelCamera::LateUpdate() {
    engine::SceneObject* level = RunningLevel();
    if (!level) return;
    const engine::UiRect s = SafeRect();
    const bool sameRect = s.min == framedRect_.min && s.size == framedRect_.size;
    if (framed_.get() != level) {
        // A new level: its box as it starts, kept while it runs (a turned screen frames the same box).
        bounds_ = LevelBounds(*level);
        FrameLevel(*level);
    } else if (!sameRect) {
        FrameLevel(*level);
    }
    CoverWithBackdrop(*level);
}

void LevelCamera::FrameLevel(engine::SceneObject& level) {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    // Noted before the size test below, so an area too small to frame into is not tried again
    // until the rectangle or the level changes.
    framed_ = &level;
    framedRect_ = SafeRect();
    const engine::Engine& e = engine::Engine::Current();
    const float W = static_cast<float>(e.screenWidth()), H = static_cast<float>(e.screenHeight());
    engine::UiRect s = framedRect_;
    if (s.size.x < 1 || s.size.y < 1) return;
    // An area of 1000 by 2000 with a margin of 0.025 loses 25 pixels on each side and leaves 950
    // by 1950.
    const float pad = margin * std::min(s.size.x, s.size.y);
    s.min += glm::vec2(pad);
    s.size -= glm::vec2(2 * pad);
    const engine::Bounds b = bounds_;
    // The lower limit keeps a flat or empty box from causing a division by zero.
    const glm::vec3 size = glm::max(b.size(), glm::vec3(0.1f));
    engine::Transform& t = transform();
    // Pixels per world unit at the level's front face, so that the face fits the area both ways.
    const float k = std::min(s.size.x / size.x, s.size.y / size.y);
    glm::vec3 pos;
    if (cam->orthographic) {
        cam->orthographicSize = H / (2 * k);
        pos.z = t.position().z;
    } else {
        const float tn = std::tan(glm::radians(cam->fieldOfView) / 2);
        // At distance d the view is 2 * d * tn units high and fills H pixels, so k = H / (2 * d *
        // tn), solved here for d. With H 2000, k 100 and a lens of 90 degrees (tn is 1), d is 10.
        const float d = H / (2 * tn * k);
        pos.z = b.min().z - d;
    }
    // The box's centre where the area's centre is; the screen's centre lies inside the area, so
    // parts further back draw closer to it and stay inside as well.
    const glm::vec2 centre = s.center();
    // The camera moves the opposite way to the shift on screen: an area centred 100 pixels right
    // of the screen's centre, at 50 pixels per unit, puts the camera 2 units left of the box's
    // centre.
    pos.x = b.center.x - (centre.x - W / 2) / k;
    pos.y = b.center.y - (centre.y - H / 2) / k;
    t.SetPosition(pos);
    CoverWithBackdrop(level);
}

void LevelCamera::CoverWithBackdrop(engine::SceneObject& level) {
    if (backdropName.empty()) return;
    engine::SceneObject* back = backdrop_.get();
    // A new level brings its own backdrop. Resetting the count keeps the test below from taking it
    // for one already stretched.
    if (!back || back->parent() != &level || back->destroyRequested()) {
        back = level.FindChild(backdropName);
        backdrop_ = back;
        coveredChanges_ = 0;
    }
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!back || !cam || cam->orthographic) return;
    const engine::Engine& e = engine::Engine::Current();
    const glm::vec4 view(cam->fieldOfView, static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()), 0);
    if (engine::Transform::Changes() == coveredChanges_ && view == coveredView_ && cam->rect == coveredRect_) return;
    // The view's half size at the backdrop's depth, with a little over.
    const glm::vec3 camPos = transform().position();
    const glm::vec3 at = back->transform().position();
    const float depth = at.z - camPos.z;
    if (depth <= 0) return;
    const float halfH = depth * std::tan(glm::radians(cam->fieldOfView) / 2) * 1.05f;
    const float halfW = halfH * cam->aspect();
    const glm::vec3 scale = back->transform().localScale();
    // The backdrop grows but does not shrink. The camera's offset counts twice because scaling
    // widens both sides: a half width of 5 seen from 1 unit aside reaches 6 on one side, so the
    // scale must be 12.
    const glm::vec3 wantScale(std::max(scale.x, 2 * halfW + 2 * std::abs(at.x - camPos.x)),
                              std::max(scale.y, 2 * halfH + 2 * std::abs(at.y - camPos.y)), scale.z);
    if (wantScale != scale) back->transform().SetLocalScale(wantScale);
    // Read after the scale is set, so the stretch itself does not count as a change at the next
    // call.
    coveredChanges_ = engine::Transform::Changes();
    coveredView_ = view;
    coveredRect_ = cam->rect;
}
