// What the frame check and the hint run watch every frame: the level inside the play area the
// level camera frames it into, clear of the controls, and the ball in sight.
#include <algorithm>
#include <cstdio>

#include "app/LevelVerifierData.h"
#include "app/LevelVerifierRunner.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/Level/LevelCamera.h"

namespace verifier {

using engine::SceneObject;

namespace {

// A box's screen rectangle; `behind` when a corner lies behind the camera.
struct ScreenBox {
    glm::vec2 lo{0}, hi{0};
    bool behind = false;
    std::string Text() const {
        return "(" + std::to_string(static_cast<int>(lo.x)) + ", " + std::to_string(static_cast<int>(lo.y)) + ")-(" +
               std::to_string(static_cast<int>(hi.x)) + ", " + std::to_string(static_cast<int>(hi.y)) + ")";
    }
};

// Projects the eight corners and keeps their extremes. The bits of i pick the side on each axis: i
// = 5 (binary 101) takes max x, min y and max z.
ScreenBox OnScreen(const engine::Camera& cam, const engine::Bounds& b) {
    ScreenBox s;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
        const glm::vec3 p = cam.WorldToScreenPoint(corner);
        // One corner behind is enough to flag the whole box, since a perspective projection gives
        // no usable screen position there. FrameFault tests the flag before it trusts lo and hi.
        s.behind |= p.z <= 0;
        // The first corner seeds the box; starting from the zero defaults would stretch every box
        // to the screen's origin.
        s.lo = i ? glm::min(s.lo, glm::vec2(p)) : glm::vec2(p);
        s.hi = i ? glm::max(s.hi, glm::vec2(p)) : glm::vec2(p);
    }
    return s;
}

std::string RectText(const engine::UiRect& r) {
    const glm::vec2 m = r.max();
    return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " + std::to_string(static_cast<int>(r.min.y)) + ")-(" +
           std::to_string(static_cast<int>(m.x)) + ", " + std::to_string(static_cast<int>(m.y)) + ")";
}

// The part of the level a player would name: the level's direct child that holds `o`.
const SceneObject& NamedPart(const SceneObject& o, const SceneObject& level) {
    const SceneObject* p = &o;
    // Climbs until the parent is the level, so a mesh nested several objects deep is reported
    // under the name of the part that holds it.
    while (p->transform().parent() && &p->transform().parent()->gameObject() != &level)
        p = &p->transform().parent()->gameObject();
    return *p;
}

// The controls: every widget that would take a tap, on the screen-space canvases.
void FindControls(std::vector<std::pair<const SceneObject*, engine::UiRect>>& controls) {
    // The list is refilled on each call because widgets can move, appear or go between frames.
    controls.clear();
    for (const engine::Graphic* g : engine::FindObjectsOfType<engine::Graphic>()) {
        if (!g->raycastTarget) continue;
        const auto* rt = g->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
        // A graphic with no canvas is kept as a control; one on a world-space canvas is left out.
        if (!rt || (canvas && canvas->renderMode == engine::CanvasRenderMode::WorldSpace)) continue;
        controls.push_back({&g->gameObject(), rt->ScreenRect()});
    }
}

}  // namespace

void Runner::FrameCheck() {
    // Runs after every frame, so it must tolerate a run with nothing framed, a decided game and a
    // level already marked for destruction.
    if (!framed_ || g_.decided() || framed_->destroyRequested()) return;
    if (const LevelCamera* framing = LevelCamera::Main()) {
        const engine::Bounds b = framing->LevelBounds(*framed_);
        // Grows one box over all the frames watched, with the first one seeding it. Start and
        // WatchFrame leave this box alone, so it keeps growing over later watched runs of the same
        // Runner.
        reachedLo_ = reachedAny_ ? glm::min(reachedLo_, b.min()) : b.min();
        reachedHi_ = reachedAny_ ? glm::max(reachedHi_, b.max()) : b.max();
        reachedAny_ = true;
    }
    // Keeps the first fault, which carries the time it began, and spares the walk over the level
    // on later frames. Start and WatchFrame clear it.
    if (frameFault_.empty()) frameFault_ = FrameFault(*framed_);
}

// The larger of the width and height shares, as that side limits how close the camera can be. A
// box of 540 by 960 pixels in an area of 1080 by 1200 gives 0.5 and 0.8, so 0.8. Above 1 the level
// is larger than the area.
double Runner::Fill(const SceneObject& level) {
    const engine::Camera* cam = engine::Camera::main();
    const LevelCamera* framing = LevelCamera::Main();
    if (!cam || !framing) return 0;
    const ScreenBox s = OnScreen(*cam, framing->LevelBounds(level));
    const engine::UiRect area = framing->SafeRect();
    // Guards the divisions below against an area with no width or height.
    if (area.size.x <= 0 || area.size.y <= 0) return 0;
    return std::max((s.hi.x - s.lo.x) / area.size.x, (s.hi.y - s.lo.y) / area.size.y);
}

std::string Runner::Reached() const {
    char b[128];
    std::snprintf(b, sizeof b, "(%.2f, %.2f)-(%.2f, %.2f)", reachedLo_.x, reachedLo_.y, reachedHi_.x, reachedHi_.y);
    return b;
}

// What of the level lies outside the play area or under a control, or "".
std::string Runner::FrameFault(const SceneObject& level) const {
    const engine::Camera* cam = engine::Camera::main();
    const LevelCamera* framing = LevelCamera::Main();
    if (!cam || !framing) return "the main camera does not frame the level (no LevelCamera)";
    const engine::UiRect area = framing->SafeRect();
    FindControls(controls_);
    // Absorbs rounding in the projection: with the area ending at x = 1080, a box reaching 1080.4
    // passes and one reaching 1080.6 is a fault.
    constexpr float slack = 0.5f;  // pixels
    std::vector<const SceneObject*> stack{&level};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping comes before the children are pushed, so a hidden, dying or backdrop object
        // takes its whole subtree out of the check. The level itself is exempt from the name test,
        // or a level named like the backdrop would go unchecked.
        if (!o->activeInHierarchy() || o->destroyRequested() || (o != &level && o->name() == framing->backdropName)) continue;
        for (int i = 0; i < o->childCount(); ++i) stack.push_back(&o->child(i));
        for (const auto& c : o->components()) {
            const auto* r = dynamic_cast<const engine::Renderer*>(c.get());
            if (!r || !r->enabled()) continue;
            const ScreenBox s = OnScreen(*cam, r->bounds());
            const std::string name = Quoted(NamedPart(*o, level).name());
            if (s.behind || s.lo.x < area.min.x - slack || s.lo.y < area.min.y - slack || s.hi.x > area.max().x + slack ||
                s.hi.y > area.max().y + slack)
                return name + " leaves the play area at " + Seconds(Now()) + ": it covers " + s.Text() + ", the area " +
                       RectText(area);
            for (const auto& [widget, rect] : controls_) {
                const glm::vec2 rmax = rect.max();
                // Strict comparisons, without slack: a part ending at x = 100 beside a control
                // starting at 100 only touches it and passes. Both axes must overlap.
                if (s.lo.x < rmax.x && rect.min.x < s.hi.x && s.lo.y < rmax.y && rect.min.y < s.hi.y)
                    return name + " lies under the control " + Quoted(widget->Path()) + " at " + Seconds(Now()) + ": it covers " +
                           s.Text();
            }
        }
    }
    return {};
}

// Where the ball cannot be seen, or "".
std::string Runner::Hidden(const engine::Transform& ball) const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    const glm::vec3 s = cam->WorldToScreenPoint(ball.position());
    // Tests the ball's position as a single point, so a ball partly over the edge still counts as
    // seen until its centre crosses. The depth test comes first because x and y mean nothing
    // behind the camera.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > static_cast<float>(o_.screenWidth) || s.y > static_cast<float>(o_.screenHeight))
        return "the ball leaves the view at " + Seconds(Now());
    if (const engine::Graphic* ui = engine::EventSystem::current().Raycast({s.x, s.y}))
        return "the ball passes under " + Quoted(ui->gameObject().Path()) + " at " + Seconds(Now());
    return {};
}

}  // namespace verifier
