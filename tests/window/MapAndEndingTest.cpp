// The level map's tiles and the ending as drawn: a locked tile's padlock sits on its badge clear of
// the number, the new level carries its tag, and the ending shows its star and leads to the map.
#include <any>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/di/CommandDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "game/Commands/LoadLevelCommand.h"
#include "tests/support/ShippedLevels.h"
#include "tests/window/WindowFixture.h"

namespace {

struct Area {
    int light = 0;  // light and without colour: the padlock's icon, an unveiled number
    int grey = 0;   // a dimmer grey: a number under the locked tile's veil
    int gold = 0;   // the star's and the tag's yellows
};

}  // namespace

class MapAndEnding : public WindowFixture {
  protected:
    // The pixels of a screen rectangle, shrunk by `inset` pixels each way, sorted by kind.
    Area Count(const engine::UiRect& r, int inset = 0) const {
        Area a;
        for (int y = static_cast<int>(r.min.y) + inset; y < static_cast<int>(r.max().y) - inset; ++y)
            for (int x = static_cast<int>(r.min.x) + inset; x < static_cast<int>(r.max().x) - inset; ++x) {
                const Rgb p = Pixel(x, y);
                const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
                if (hi - lo < 40 && lo > 140)
                    ++a.light;
                else if (hi - lo < 40 && lo > 70)
                    ++a.grey;
                if (p.r > 220 && p.g > 150 && p.b < 170 && p.r - p.b > 80) ++a.gold;
            }
        return a;
    }
    static engine::SceneObject* EndingPart(const char* name) {
        engine::SceneObject* ending = engine::SceneObject::Find("Ending");
        return ending ? ending->FindChild(name) : nullptr;
    }
};

TEST_F(MapAndEnding, ALockedTileShowsItsPadlockClearOfItsNumberAndTheNewLevelItsTag) {
    settings.store().SetInt("maxOpenedLevel", 3);
    StartMain();
    Click("Play");
    Frames(10);
    ASSERT_TRUE(engine::UiScreen::IsShown("map")) << engine::UiScreen::ShownList();
    Keep("map-tiles");
    engine::Button* locked = FindButton("Level 5");
    engine::Button* fresh = FindButton("Level 3");
    engine::Button* passed = FindButton("Level 2");
    ASSERT_TRUE(locked && fresh && passed);
    const engine::SceneObject& lockedTile = locked->gameObject();
    const engine::UiRect tile = lockedTile.GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::SceneObject* padlock = lockedTile.FindChild("Lock/Padlock");
    ASSERT_NE(padlock, nullptr) << "no padlock badge on a locked tile";
    const engine::UiRect badge = padlock->GetComponent<engine::RectTransform>()->ScreenRect();
    // Where the number stands: greyed digits, and none of the padlock's light.
    const engine::UiRect number{tile.min + tile.size * glm::vec2(0.2f, 0.3f), tile.size * glm::vec2(0.6f, 0.38f)};
    const Area digits = Count(number);
    EXPECT_GT(digits.grey, 20) << "the locked tile's number is not shown";
    EXPECT_EQ(digits.light, 0) << "something light lies over the locked tile's number";
    EXPECT_GT(Count(badge, 4).light, 10) << "no padlock on its badge";
    // The badge lies above the number.
    EXPECT_GE(badge.min.y, number.max().y);
    // The new level's tag over its top edge is gold; a passed level has none.
    const engine::UiRect freshTile = fresh->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UiRect passedTile = passed->GetComponent<engine::RectTransform>()->ScreenRect();
    auto topEdge = [](const engine::UiRect& r) {
        return engine::UiRect{{r.min.x + r.size.x * 0.2f, r.max().y - 16}, {r.size.x * 0.6f, 28}};
    };
    EXPECT_GT(Count(topEdge(freshTile)).gold, 100) << "no tag on the new level";
    EXPECT_EQ(Count(topEdge(passedTile)).gold, 0);
}

TEST_F(MapAndEnding, TheEndingShowsItsStarAndItsButtonOpensTheMap) {
    const int last = ShippedLevels();
    settings.store().SetInt("maxOpenedLevel", last);
    settings.store().SetInt("currentLevel", last);
    StartMain();
    Click("Play");
    Click("Level " + std::to_string(last));
    Frames(3);
    ASSERT_TRUE(engine::UiScreen::IsShown("level")) << engine::UiScreen::ShownList();
    // Next on the last level's win popup asks for the level after the last.
    Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>({std::any(std::int32_t{last + 1})});
    Frames(20);
    ASSERT_EQ(engine::UiScreen::ShownList(), "ending");
    Keep("ending");
    engine::SceneObject* starObject = EndingPart("Star");
    ASSERT_NE(starObject, nullptr);
    const engine::UiRect star = starObject->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UiRect core{star.center() - glm::vec2(20), glm::vec2(40)};
    EXPECT_GT(Count(core).gold, 1200) << "the ending's star is not drawn";
    // The star pulses while the ending is shown.
    const float before = starObject->transform().localScale().x;
    Frames(15);
    EXPECT_NE(starObject->transform().localScale().x, before);
    Click("Map");
    Frames(5);
    EXPECT_EQ(engine::UiScreen::ShownList(), "map");
}
