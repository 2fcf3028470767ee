/*
 * Loads the scene Menu from the UI test fixtures and checks that its widgets carry the values
 * stored for them, that a reference between objects resolves, and that the item grid and the
 * scroll view work together once items are added. A last test covers images that cannot be read. A
 * test builds its own Engine from Fixtures() first and then reaches objects by name through
 * SceneObject::Find, so the names here must match those in the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSprite.h"

using engine::SceneObject;
using ::testing::HasSubstr;

namespace {

// Keeps the phone options and changes only the asset folder. TS_TEST_FIXTURES has to be a macro
// for a string literal, since the compiler joins it to the "/ui" that follows.
engine::Engine::Options Fixtures() {
    engine::Engine::Options o = uitest::Phone();
    o.assets = TS_TEST_FIXTURES "/ui";
    return o;
}

TEST(UiDocument, EveryWidgetReadsItsEditorValuesFromAScene) {
    engine::Engine e(Fixtures());
    engine::SceneManager::Get().LoadNow("Menu", engine::LoadSceneMode::Single);

    auto* image = SceneObject::Find("Play")->GetComponent<engine::Image>();
    // Stops the test on a missing sprite, because the next two lines dereference it.
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->width(), 3);
    EXPECT_EQ(image->sprite->height(), 2);
    EXPECT_EQ(image->color, (engine::Color{128 / 255.0f, 1, 0, 1}));
    auto* label = SceneObject::Find("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "PLAY");
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget);

    auto* indicator = SceneObject::Find("Indicator")->GetComponent<engine::Image>();
    EXPECT_EQ(indicator->type, engine::ImageType::Filled);
    EXPECT_EQ(indicator->fillAmount(), 1);  // 1.5 in the document

    auto* field = SceneObject::Find("Level")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(field->characterLimit, 3);
    EXPECT_EQ(SceneObject::Find("Level")->GetComponent<engine::Slider>()->value(), 10);
    EXPECT_EQ(SceneObject::Find("Level")->GetComponent<engine::Animator>()->controller, "Animations/Item");
    auto* hint = SceneObject::Find("Hint")->GetComponent<engine::TextMesh>();
    EXPECT_EQ(hint->text, "1");
    EXPECT_EQ(hint->anchor, engine::TextAnchor::MiddleCenter);

    auto* scroll = SceneObject::Find("Map")->GetComponent<engine::ScrollRect>();
    // Both sides are pointers, so this proves the reference ends at the very RectTransform of
    // Items and not at a copy.
    EXPECT_EQ(scroll->content.get(), SceneObject::Find("Items")->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(scroll->horizontal);

    int clicks = 0;
    SceneObject::Find("Play")->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    engine::EventSystem::current().Click(uitest::At(0, -300));  // the label over it takes no hits
    EXPECT_EQ(clicks, 1);
}

TEST(UiDocument, TheLevelMapGridGrowsWithItsItemsAndScrolls) {
    engine::Engine e(Fixtures());
    engine::SceneManager::Get().LoadNow("Menu", engine::LoadSceneMode::Single);
    SceneObject& items = *SceneObject::Find("Items");
    for (int i = 0; i < 10; ++i) uitest::MakeRect(items, "Item" + std::to_string(i), {0, 0}, {1, 1});
    e.RunFrames(1);
    // 10 items in 3 columns: 4 rows of 100 with 20 between and 10 of padding above and below.
    auto* content = items.GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(content->rect().height(), 10 + 4 * 100 + 3 * 20 + 10);
    auto* scroll = SceneObject::Find("Map")->GetComponent<engine::ScrollRect>();
    // Of the 1000 asked for only 80 are taken: the content is 480 high and the view 400, so it
    // stops with the two bottoms level.
    scroll->Scroll({0, 1000});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 480 - 400);
}

TEST(UiSprite, AFileThatIsNotAPngIsAContentErrorNamingIt) {
    engine::Engine e(Fixtures());
    try {
        // The FAIL after this is reached only if Load returns, so a load that quietly succeeds
        // cannot pass.
        engine::Resources::Load<engine::UiSprite>("Sprites/not-a-png");
        FAIL() << "no error";
    } catch (const engine::ContentError& err) { EXPECT_THAT(err.what(), HasSubstr("Sprites/not-a-png.png: not a PNG image")); }
    EXPECT_THROW(engine::Resources::Load<engine::UiSprite>("Sprites/missing"), engine::ContentError);
}

}  // namespace
