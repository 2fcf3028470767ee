#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/TextMesh.h"
#include "game/Level/Finish.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/Hero.h"
#include "game/Models/StyleModel.h"
#include "tests/window/WindowFixture.h"

// What a player reads off a level: the goal, the lit hero, upright hint numbers, shadows under
// what casts them, in every visual style.
struct LevelLooks : WindowFixture {
    void Level(int n, int style = 0) {
        if (!started_) {
            StartMain();
            Click("Play");
            Click("Level 1");
            started_ = true;
        }
        Resolve<StyleModel>()->SwitchStyle(style);
        Resolve<GameControlModel>()->LoadLevel(n);
        Frames(30);
    }
    glm::vec2 OnScreen(const glm::vec3& world) const {
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The mean colour of a small square of the last frame.
    Rgb Around(glm::vec2 p, int r = 2) const {
        long sr = 0, sg = 0, sb = 0, n = 0;
        for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
            for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x) {
                const Rgb c = Pixel(x, y);
                sr += c.r;
                sg += c.g;
                sb += c.b;
                ++n;
            }
        return {static_cast<int>(sr / n), static_cast<int>(sg / n), static_cast<int>(sb / n)};
    }
    static double Distance(Rgb a, Rgb b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }
    static double Luma(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }
    // How far from vertical (degrees) the main axis of the white pixels around `p` leans.
    double LeanOfWhite(glm::vec2 p, int r) const {
        std::vector<glm::vec2> pts;
        for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r; ++y)
            for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r; ++x)
                if (const Rgb c = Pixel(x, y); c.r > 235 && c.g > 235 && c.b > 235) pts.push_back({x, y});
        if (pts.size() < 20) return 999;
        glm::vec2 m(0);
        for (auto q : pts) m += q;
        m /= static_cast<float>(pts.size());
        double xx = 0, yy = 0, xy = 0;
        for (auto q : pts) {
            xx += (q.x - m.x) * (q.x - m.x);
            yy += (q.y - m.y) * (q.y - m.y);
            xy += (q.x - m.x) * (q.y - m.y);
        }
        const double axis = 0.5 * std::atan2(2 * xy, xx - yy) * 180 / M_PI;  // from the x axis
        return 90 - std::abs(axis);
    }
    bool started_ = false;
};

// Level 30's third hint sits on a block tilted by 25 degrees: its number still stands upright.
TEST_F(LevelLooks, AHintNumberStaysUprightOnATiltedBlock) {
    Level(30);
    Click("Hints");
    Frames(10);
    engine::TextMesh* three = nullptr;
    for (auto* t : engine::FindObjectsOfType<engine::TextMesh>())
        if (t->text == "3") three = t;
    ASSERT_NE(three, nullptr);
    // Its block tips over after the marker was placed (blocks fall and tumble in play).
    engine::Time::SetTimeScale(0);
    engine::Transform& block = *three->transform().parent();
    block.SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)) * block.rotation());
    Frames(1);
    const glm::vec3 up = three->transform().rotation() * glm::vec3(0, 1, 0);
    ASSERT_GT(std::abs(up.x), 0.3f) << "the marker should have turned with its block";
    const glm::vec2 at = OnScreen(three->transform().position());
    const double upright = LeanOfWhite(at, 22);
    Keep("hint-upright");
    // The same number turned with its block, as it used to be: the measure sees the tilt.
    three->keepUpright = false;
    Frames(1);
    const double turned = LeanOfWhite(at, 22);
    Keep("hint-turned");
    engine::Time::SetTimeScale(1);
    EXPECT_LT(std::abs(upright), 8) << "upright lean " << upright;
    EXPECT_GT(std::abs(turned), 30) << "turned lean " << turned;
}

// The hero lit on the pad is another colour than the pad, and than itself unlit, in every style;
// the star standing on the pad is gold against the backdrop.
TEST_F(LevelLooks, TheLitHeroStaysApartFromThePadAndTheStarFromTheBackdrop) {
    for (int style = 0; style < 3; ++style) {
        Level(1, style);
        engine::Time::SetTimeScale(0);
        auto* hero = engine::FindObjectOfType<Hero>();
        auto* pad = engine::FindObjectOfType<Finish>();
        ASSERT_TRUE(hero && pad);
        Frames(1);
        const Rgb off = Around(OnScreen(hero->transform().position()));
        hero->LightOn();
        Frames(1);
        const Rgb lit = Around(OnScreen(hero->transform().position()));
        const glm::vec3 padAt = pad->transform().position();
        const Rgb padColour = Around(OnScreen(padAt - glm::vec3(0.4f, 0.05f, 0.5f)), 1);
        const Rgb star = Around(OnScreen(padAt + glm::vec3(0, 0.68f, 0.45f)), 1);
        const Rgb beside = Around(OnScreen(padAt + glm::vec3(-2.2f, 0.68f, 0.6f)), 1);
        Keep("lit-hero-style" + std::to_string(style));
        engine::Time::SetTimeScale(1);
        EXPECT_GT(Distance(lit, padColour), 90) << "style " << style;
        EXPECT_GT(Distance(lit, off), 90) << "style " << style;
        EXPECT_GT(star.r, 200) << "style " << style;
        EXPECT_GT(Distance(star, beside), 150) << "style " << style;
    }
}

// Shadows fall right under what casts them: every pixel the level's bodies darken lies within a
// short reach below or beside a body, none far away, and none goes near black. Every style keeps
// the bodies well apart from the backdrop.
TEST_F(LevelLooks, ShadowsSitUnderTheirObjectsInEveryStyle) {
    for (int style = 0; style < 3; ++style) {
        for (int level : {1, 14, 30}) {
            Level(level, style);
            engine::Time::SetTimeScale(0);
            Frames(1);
            const glm::ivec2 size = window->drawableSize();
            struct Box {
                glm::vec2 lo, hi;
            };
            std::vector<Box> boxes;
            std::vector<glm::vec2> faces;  // the middle of each body's front, where it is thick enough to see
            std::vector<engine::Renderer*> bodies;
            for (auto* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
                if (!r->isActiveAndEnabled()) continue;
                const engine::Bounds b = r->bounds();
                if (b.extents.x > 5) continue;  // the backdrop
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (int c = 0; c < 8; ++c) {
                    const glm::vec3 corner((c & 1) ? b.max().x : b.min().x, (c & 2) ? b.max().y : b.min().y,
                                           (c & 4) ? b.max().z : b.min().z);
                    const glm::vec2 s = OnScreen(corner);
                    lo = glm::min(lo, s);
                    hi = glm::max(hi, s);
                }
                boxes.push_back({lo, hi});
                bodies.push_back(r);
                if (b.extents.x > 0.1f && b.extents.y > 0.1f) faces.push_back(OnScreen(b.center - glm::vec3(0, 0, b.extents.z)));
            }
            // Sprites (the goal's star, a beam's hub) cast nothing; they go too, and their place is theirs.
            for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
                if (!r->isActiveAndEnabled()) continue;
                const engine::Bounds b = r->bounds();
                boxes.push_back({OnScreen(b.min()) - 2.0f, OnScreen(b.max()) + 2.0f});
                bodies.push_back(r);
            }
            const std::vector<unsigned char> with = window->lastFrame();
            for (auto* r : bodies) r->SetEnabled(false);
            Frames(1);
            const std::vector<unsigned char> without = window->lastFrame();
            for (auto* r : bodies) r->SetEnabled(true);
            engine::Time::SetTimeScale(1);
            const float unit = OnScreen({1, 0, 0}).x - OnScreen({0, 0, 0}).x;
            const float reach = 0.4f * unit;
            auto at = [&](const std::vector<unsigned char>& f, int x, int y) {
                const size_t i = (static_cast<size_t>(size.y - 1 - y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
                return Rgb{f[i], f[i + 1], f[i + 2]};
            };
            int shadow = 0, far = 0, deep = 0, lowContrast = 0;
            for (glm::vec2 f : faces)
                if (Distance(at(with, static_cast<int>(f.x), static_cast<int>(f.y)),
                             at(without, static_cast<int>(f.x), static_cast<int>(f.y))) < 60)
                    ++lowContrast;
            for (int y = 0; y < size.y; y += 2)
                for (int x = 0; x < size.x; x += 2) {
                    bool inside = false, near = false;
                    for (const Box& b : boxes) {
                        inside |= x >= b.lo.x - 1 && x <= b.hi.x + 1 && y >= b.lo.y - 1 && y <= b.hi.y + 1;
                        near |= x >= b.lo.x - reach && x <= b.hi.x + reach && y >= b.lo.y - reach && y <= b.hi.y + 2;
                    }
                    const Rgb w = at(with, x, y), o = at(without, x, y);
                    if (inside) continue;
                    if (Luma(w) < Luma(o) - 8) {
                        ++shadow;
                        if (!near) ++far;
                        if (Luma(w) < 0.6 * Luma(o)) ++deep;
                    }
                }
            const std::string where = "style " + std::to_string(style) + ", level " + std::to_string(level);
            EXPECT_GT(shadow, 20) << where << ": no shadows at all";
            EXPECT_EQ(far, 0) << where << ": shadow pixels away from every body";
            EXPECT_LT(deep, shadow / 20 + 1) << where << ": shadows near black";
            EXPECT_EQ(lowContrast, 0) << where << ": bodies that melt into the backdrop";
            if (level == 30) Keep("shadows-style" + std::to_string(style));
        }
    }
}
