/*
 * Sends pointer, text and value input to small UI trees and checks which widget reacts and what it
 * ends up holding. Three parameterised suites run tables of cases for hit order, clicks and slider
 * drags; the single tests cover listeners, clicking by name, value limits, text entry and animator
 * flags. Tests build an Engine, then the objects they need, and after that send events either
 * straight to EventSystem::current() or through InputFeed, where a frame has to run before the
 * effect is read.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace uitest;
using engine::Button;
using engine::EventSystem;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using ::testing::HasSubstr;

namespace {

// --- hit tests -----------------------------------------------------------------------------------

// Two widgets overlap at the screen centre; which one a hit there finds.
struct HitCase {
    // Also becomes the test's name through the generator below the table, so it must be unique and
    // made of letters and digits.
    const char* name;
    // Runs after both widgets exist and before the raycast, so a case may alter them or add more
    // on top.
    std::function<void(RectTransform& first, RectTransform& second)> arrange;
    const char* expected;  // the object whose image is hit, or "" for none
};

class HitOrder : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitOrder, FindsTheTopmostWidgetThatTakesHits) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    // First spans x -100 to 100 and Second, centred at 50, spans -50 to 150, so the probe at x 10
    // lies in both.
    RectTransform& first = MakeRect(canvas, "First", {0, 0}, {200, 200});
    RectTransform& second = MakeRect(canvas, "Second", {50, 0}, {200, 200});
    GetParam().arrange(first, second);
    engine::Graphic* hit = EventSystem::current().Raycast(At(10, 0));
    // No hit becomes an empty string, which is what the case with an empty expected name compares
    // with.
    EXPECT_EQ(hit ? hit->name() : std::string(), GetParam().expected);
}

const HitCase kHits[] = {
    {"TheLaterSiblingLiesOnTop", [](RectTransform&, RectTransform&) {}, "Second"},
    {"ALaterSiblingLiesOnTopOfAnEarlierOnesChild",
     [](RectTransform& first, RectTransform&) {
         // This covers x -20 to 20 and so the probe, yet it loses: Second lies over First together
         // with its whole subtree.
         MakeRect(first.gameObject(), "Child", {0, 0}, {40, 40});
     },
     "Second"},
    {"AChildLiesOnTopOfItsParent",
     [](RectTransform&, RectTransform& second) {
         // Placed relative to Second's centre at 50, so its own centre is at x 10, right under the
         // probe.
         MakeRect(second.gameObject(), "Child", {-40, 0}, {40, 40});
     },
     "Child"},
    {"AWidgetThatTakesNoHitsLetsThemThrough",
     [](RectTransform&, RectTransform& second) { second.GetComponent<Image>()->raycastTarget = false; }, "First"},
    {"AnInactiveWidgetIsSkipped", [](RectTransform&, RectTransform& second) { second.gameObject().SetActive(false); }, "First"},
    {"ADisabledImageIsSkipped", [](RectTransform&, RectTransform& second) { second.GetComponent<Image>()->SetEnabled(false); },
     "First"},
    {"OutsideBothThereIsNoHit",
     [](RectTransform& first, RectTransform& second) {
         // The two now span -500 to -300 and 300 to 500, leaving the probe in the gap between
         // them.
         first.anchoredPosition = {-400, 0};
         second.anchoredPosition = {400, 0};
     },
     ""},
    {"AHigherSortingOrderWins",
     [](RectTransform&, RectTransform&) {
         // Order 5 has to win even against Later, which is made afterwards with order 0; the time
         // of creation matters only between equal orders.
         engine::Canvas& top = MakeCanvas("Top", 5);
         MakeRect(top.gameObject(), "Overlay", {0, 0}, {100, 100});
         engine::Canvas& later = MakeCanvas("Later", 0);
         MakeRect(later.gameObject(), "Below", {0, 0}, {100, 100});
     },
     "Overlay"},
    {"OfEqualOrdersTheCanvasEnabledLaterWins",
     [](RectTransform&, RectTransform&) {
         engine::Canvas& later = MakeCanvas("Later", 0);
         MakeRect(later.gameObject(), "OnLater", {0, 0}, {100, 100});
     },
     "OnLater"},
    {"AWorldSpaceCanvasTakesNoHits",
     [](RectTransform&, RectTransform&) {
         // With order 9 this canvas would come first if it took part at all, so the case shows
         // that the render mode rules it out.
         engine::Canvas& world = MakeCanvas("World", 9);
         world.renderMode = engine::CanvasRenderMode::WorldSpace;
         MakeRect(world.gameObject(), "InTheWorld", {0, 0}, {100, 100});
     },
     "Second"},
};
INSTANTIATE_TEST_SUITE_P(EventSystem, HitOrder, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventSystem, TellsWhetherThePointerIsOverUi) {
    engine::Engine e(Phone());
    EventSystem& es = EventSystem::current();
    EXPECT_FALSE(es.IsPointerOverUI());  // no pointer yet
    SceneObject& canvas = MakeCanvas().gameObject();
    MakeRect(canvas, "Panel", {0, 0}, {200, 200});
    es.PointerMove(At(0, 0));
    EXPECT_TRUE(es.IsPointerOverUI());
    es.PointerMove(At(300, 0));
    EXPECT_FALSE(es.IsPointerOverUI());
    // This overload asks about a given point and does not depend on the last pointer position,
    // still at 300. At 99 the point is just inside the panel, which reaches 100 from its centre.
    EXPECT_TRUE(es.IsPointerOverUI(At(99, 99)));
}

// --- clicks --------------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    std::function<void(Button& button)> arrange;
    glm::vec2 down, up;
    int clicks;
};

class Clicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, NeedDownAndUpOnOneButtonThatTakesClicks) {
    const ClickCase& c = GetParam();
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    int clicks = 0, below = 0;
    // Below reaches 150 from the centre and Play only 100 sideways, so a point at x 120 is over
    // Below alone.
    MakeButton(canvas, "Below", {0, 0}, {300, 300}, &below);
    Button& button = MakeButton(canvas, "Play", {0, 0}, {200, 100}, &clicks);
    c.arrange(button);
    EventSystem& es = EventSystem::current();
    es.PointerDown(c.down);
    es.PointerUp(c.up);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(below, 0) << "the button underneath never gets the click";
}

// At runs here while globals are initialised, before a test has built an Engine, so it must work
// without one. In the third and fourth rows one end of the gesture is on Play and the other on
// Below, and neither button is clicked.
const ClickCase kClicks[] = {
    {"DownAndUpOverIt", [](Button&) {}, At(0, 0), At(90, 40), 1},
    {"NotInteractable", [](Button& b) { b.interactable = false; }, At(0, 0), At(0, 0), 0},
    {"UpOverAnotherWidget", [](Button&) {}, At(0, 0), At(120, 0), 0},
    {"DownElsewhereUpOverIt", [](Button&) {}, At(120, 0), At(0, 0), 0},
};
INSTANTIATE_TEST_SUITE_P(EventSystem, Clicks, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.name); });

// A disabled component differs from interactable = false: there the button swallows the click,
// here the search passes it by and goes on to the Button on the parent object. Calling Click()
// directly on the disabled one reports false.
TEST(EventSystem, ADisabledButtonComponentIgnoresClicksAndTheButtonAboveItsObjectGetsThem) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    int outer = 0, inner = 0;
    Button& outerButton = MakeButton(canvas, "Item", {0, 0}, {300, 300}, &outer);
    Button& innerButton = MakeButton(outerButton.gameObject(), "Choose", {0, 0}, {100, 100}, &inner);
    innerButton.SetEnabled(false);
    EventSystem::current().Click(At(0, 0));
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(outer, 1);
    EXPECT_FALSE(innerButton.Click());
}

TEST(Button, ListenersAreAddedRemovedOneByOneOrAllAtOnce) {
    engine::Engine e(Phone());
    Button& b = MakeButton(MakeCanvas().gameObject(), "B", {0, 0}, {10, 10}, nullptr);
    std::string log;
    const int a = b.onClick.AddListener([&] { log += "a"; });
    // self is captured by reference because it gets its value only when AddListener returns. The
    // listener first runs at Click(), by which time the id is there.
    const int self = b.onClick.AddListener([&] {
        log += "s";
        b.onClick.RemoveListener(self);  // a listener may remove itself while it runs
    });
    b.onClick.AddListener([&] { throw engine::Error("listener failed"); });
    b.onClick.AddListener([&] { log += "c"; });
    EXPECT_NE(a, self);
    // Empties the captured log so that the check below can only find a message from this click.
    engine::Log::ClearCaptured();
    b.Click();
    EXPECT_EQ(log, "asc");  // the throwing one is logged and the rest still run
    EXPECT_TRUE(engine::Log::Contains("listener failed", engine::LogLevel::Error));
    // The second click adds only "ac", as the s listener removed itself during the first. The
    // third, with a gone too, adds "c".
    b.Click();
    EXPECT_EQ(log, "ascac");
    b.onClick.RemoveListener(a);
    b.Click();
    EXPECT_EQ(log, "ascacc");
    b.onClick.RemoveAllListeners();
    EXPECT_EQ(b.onClick.listenerCount(), 0);
    b.Click();
    EXPECT_EQ(log, "ascacc");
}

TEST(EventSystem, ClicksAButtonByTheNameOfItsObject) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    int play = 0, back = 0;
    // The buttons share one spot, so a position could not tell them apart and only the name
    // decides.
    MakeButton(canvas, "Play", {0, 0}, {10, 10}, &play);
    SceneObject& map = MakeRect(canvas, "Map", {0, 0}, {10, 10}).gameObject();
    Button& backButton = MakeButton(map, "Back", {0, 0}, {10, 10}, &back);
    MakeButton(canvas, "Hidden", {0, 0}, {10, 10}, nullptr).gameObject().SetActive(false);
    EventSystem& es = EventSystem::current();

    EXPECT_TRUE(es.ClickButton("Play"));
    EXPECT_TRUE(es.ClickButton("Map/Back"));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(back, 1);
    backButton.interactable = false;
    EXPECT_FALSE(es.ClickButton("Back"));  // found, and it ignores the click like a real one
    EXPECT_EQ(back, 1);

    // Four ways to find no button: no such object, an inactive one, an object without a Button,
    // and a path whose first part is only the tail of a name. Path parts have to match whole
    // names, so ap/Back must not find Map/Back. The error quotes the name that was asked for.
    for (const char* missing : {"Nowhere", "Hidden", "Map", "ap/Back"}) {
        SCOPED_TRACE(missing);
        try {
            es.ClickButton(missing);
            FAIL() << "no error";
        } catch (const engine::Error& err) { EXPECT_THAT(err.what(), HasSubstr(std::string("\"") + missing + "\"")); }
    }
}

// --- widget values -------------------------------------------------------------------------------

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    engine::Engine e(Phone());
    Image& image = *MakeRect(MakeCanvas().gameObject(), "Fill", {0, 0}, {10, 10}).GetComponent<Image>();
    // Values outside the range, infinity included, go to the nearest end. NaN needs a row of its
    // own because ordered comparisons with it are false, so an ordinary clamp may let it through;
    // here it must become 0.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f},
                                             {-0.5f, 0},
                                             {1.7f, 1},
                                             {0, 0},
                                             {1, 1},
                                             {std::numeric_limits<float>::infinity(), 1},
                                             {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [given, kept] : cases) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.fillAmount(), kept) << given;
    }
}

TEST(Slider, KeepsItsValueInItsRange) {
    engine::Engine e(Phone());
    auto& s = SceneObject::Create("S").AddComponent<engine::Slider>();
    s.SetMaxValue(10);
    // Starts outside the slider's range, so the 5 checked below can only have come from the
    // signal.
    float raised = -1;
    s.onValueChanged.Connect([&](float v) { raised = v; });
    s.SetValue(5);
    EXPECT_EQ(s.value(), 5);
    EXPECT_EQ(raised, 5);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.5f);
    s.SetValue(12);
    EXPECT_EQ(s.value(), 10);
    s.SetValue(-3);
    EXPECT_EQ(s.value(), 0);
    s.SetWholeNumbers(true);
    // 4.6 goes to the nearest whole number, not down to 4.
    s.SetValue(4.6f);
    EXPECT_EQ(s.value(), 5);
    // Lowering the maximum under the current value pulls the value down with it, from 5 to 2.
    s.SetMaxValue(2);
    EXPECT_EQ(s.value(), 2);
}

// --- slider drags, through the input state as the window feeds it ------------------------------

// A slider across the screen's middle: its track runs from x 240 to 840 (one unit is one pixel),
// its handle is 54 pixels wide. Pointer positions are given as fractions along the track.
struct DragCase {
    const char* name;
    // min may be larger than max; the value then falls as the handle moves right.
    float min, max;
    bool whole;
    float start;                // the value before the gesture
    float down;                 // where the pointer goes down (fraction of the track; y centre)
    std::vector<float> moves;   // then moves, held
    float up;                   // where it goes up
    std::vector<float> values;  // the value after the press, after each move, after the release
    // Optional change to the scene; it runs once the slider has its range and value, and is
    // skipped when null.
    std::function<void(engine::Slider&, SceneObject& canvas)> arrange = nullptr;
};

class SliderDrags : public ::testing::TestWithParam<DragCase> {};

// Plays press, moves and release, reading the slider after a frame for each, then compares both
// the values seen and the changes announced.
TEST_P(SliderDrags, TheValueFollowsThePointerWithinTheRange) {
    const DragCase& c = GetParam();
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    auto& slider = MakeRect(canvas, "Volume", {0, 0}, {600, 60}, false).gameObject().AddComponent<engine::Slider>();
    // The range goes in first because SetValue clamps to the range of that moment; a start of 10
    // set earlier could be cut.
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.start);
    if (c.arrange) c.arrange(slider, canvas);
    std::vector<float> raised;
    // Connected after the setup, so raised holds only what the gesture itself announces.
    slider.onValueChanged.Connect([&](float v) { raised.push_back(v); });
    // Turns a fraction of the track into a screen x: 0 gives 240, 0.5 gives 540, and -20 / 600
    // gives 220, left of the track but still under a handle standing at 0.
    auto x = [](float t) { return 240 + 600 * t; };

    std::vector<float> seen;
    // Input from the feed is handled when a frame runs, so the value is read only after RunFrames.
    engine::InputFeed::PointerDown(x(c.down), 960);
    e.RunFrames(1);
    seen.push_back(slider.value());
    for (float m : c.moves) {
        engine::InputFeed::PointerMove(x(m), 975);  // a thumb wanders off the line a little
        e.RunFrames(1);
        seen.push_back(slider.value());
    }
    engine::InputFeed::PointerUp(x(c.up), 960);
    e.RunFrames(1);
    seen.push_back(slider.value());
    // A case must list one value for the press, one for each move and one for the release; with
    // fewer, the loop below would read past the end of the list.
    ASSERT_EQ(seen.size(), c.values.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.values[i], 1e-4f) << "step " << i;
    // Every change is announced once, with the new value; an unchanged value is not.
    std::vector<float> changes;
    // Works out the expected announcements from the expected values by dropping repeats. A start
    // of 0.5 followed by 0.2, 0.3, 0.9, 0.9 leaves three: 0.2, 0.3 and 0.9.
    float last = c.start;
    for (float v : c.values)
        if (std::abs(v - last) > 1e-6f) changes.push_back(last = v);
    ASSERT_EQ(raised.size(), changes.size());
    for (size_t i = 0; i < raised.size(); ++i) EXPECT_NEAR(raised[i], changes[i], 1e-4f);
    // Moving after the release changes nothing.
    engine::InputFeed::PointerMove(x(0.1f), 960);
    e.RunFrames(1);
    EXPECT_NEAR(slider.value(), c.values.back(), 1e-4f);
    EXPECT_EQ(EventSystem::current().dragged(), nullptr);
}

// Values are min + (max - min) * fraction, clamped. On -20 to 20 the fraction 1.4 stops at 20 and
// 0.25 gives -20 + 10 = -10; on 10 to 0 it gives 7.5. With whole numbers 0.36 of 10 is 3.6 and
// becomes 4, and the release at 0.81 moves the value once more, to 8. The overhang row presses 20
// pixels left of a handle centred on the track's start and keeps that distance, so it ends at 0.5.
// A press at 1.2 is x 960, past the handle's furthest reach of 867.
const DragCase kDrags[] = {
    {"APressOnTheTrackMovesTheHandleThere", 0, 1, false, 0.5f, 0.2f, {0.3f, 0.9f}, 0.9f, {0.2f, 0.3f, 0.9f, 0.9f}},
    // Grabbed 10 pixels right of its centre, the handle keeps that offset: no jump on the press.
    {"TheHandleIsTakenWhereItWasGrabbed",
     0,
     1,
     false,
     0.5f,
     0.5f + 10 / 600.0f,
     {0.75f + 10 / 600.0f},
     0.75f + 10 / 600.0f,
     {0.5f, 0.75f, 0.75f}},
    {"PastTheEndsItStopsAtTheRange", -20, 20, false, 0, 0.5f, {1.4f, -0.5f, 0.25f}, 0.25f, {0, 20, -20, -10, -10}},
    {"WholeNumbersSnap", 0, 10, true, 0, 0.33f, {0.36f, 0.74f}, 0.81f, {3, 4, 7, 8}},
    {"ARangeRunningDownFollowsIt", 10, 0, false, 10, 0.25f, {0.75f}, 0.75f, {7.5f, 2.5f, 2.5f}},
    {"TheHandleOverhangingTheEndTakesThePress",
     0,
     1,
     false,
     0,
     -20 / 600.0f,
     {0.5f - 20 / 600.0f},
     0.5f - 20 / 600.0f,
     {0, 0.5f, 0.5f}},
    {"APressBesideItLeavesIt", 0, 1, false, 0.5f, 1.2f, {0.1f}, 0.1f, {0.5f, 0.5f, 0.5f}},
    {"NotInteractableItIgnoresThePointer",
     0,
     1,
     false,
     0.5f,
     0.2f,
     {0.8f},
     0.8f,
     {0.5f, 0.5f, 0.5f},
     [](engine::Slider& s, SceneObject&) { s.interactable = false; }},
    {"APopupAboveItTakesThePress",
     0,
     1,
     false,
     0.5f,
     0.2f,
     {0.8f},
     0.8f,
     {0.5f, 0.5f, 0.5f},
     [](engine::Slider&, SceneObject&) {
         // A full-screen widget on a canvas of order 3 lies over the slider, so the press ends
         // there and no drag starts.
         MakeRect(MakeCanvas("Popup", 3).gameObject(), "Dim", {0, 0}, {1080, 1920});
     }},
    // A slider with pictures of its own (a child image for its handle) drags the same.
    {"PressedOnItsOwnImageItDrags",
     0,
     1,
     false,
     0.5f,
     0.5f,
     {0.6f},
     0.6f,
     {0.5f, 0.6f, 0.6f},
     [](engine::Slider& s, SceneObject&) {
         // The press lands on this child, and the slider on its parent object has to pick up the
         // drag from it.
         MakeRect(s.gameObject(), "Handle", {0, 0}, {54, 54});
     }},
};
INSTANTIATE_TEST_SUITE_P(Slider, SliderDrags, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

// Dragging a slider inside a scroll view moves the slider, not the view; and the press is the UI's.
TEST(Slider, ADragInsideAScrollViewMovesTheSliderNotTheView) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    RectTransform& view = MakeRect(canvas, "View", {0, 0}, {800, 800});
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    RectTransform& content = MakeRect(view.gameObject(), "Content", {0, 0}, {800, 2000}, false);
    scroll.content = &content;
    int clicks = 0;
    MakeButton(content.gameObject(), "Row", {0, 0}, {800, 100}, &clicks);
    // Made after Row inside the same content, so it lies over the button and is first in line for
    // the press.
    auto& slider = MakeRect(content.gameObject(), "Volume", {0, 0}, {600, 60}, false).gameObject().AddComponent<engine::Slider>();
    const glm::vec2 before = content.ScreenRect().min;
    EventSystem& es = EventSystem::current();
    EXPECT_TRUE(es.IsPointerOverUI(At(-300, 0)));
    es.PointerDown(At(-300, 0));  // the track's left end
    EXPECT_EQ(es.dragged(), &slider);
    // 150 of the 600 wide track gives 0.25. The 200 upwards would scroll the content if the view
    // had taken the drag, which is why its corner is compared afterwards.
    es.PointerMove(At(-300 + 150, 200));
    es.PointerUp(At(-300 + 150, 200));
    EXPECT_NEAR(slider.value(), 0.25f, 1e-5f);
    EXPECT_EQ(content.ScreenRect().min, before);
    EXPECT_EQ(clicks, 0);
}

TEST(InputField, TakesTypedCharactersWhileItHasTheFocus) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    RectTransform& rt = MakeRect(canvas, "Level", {0, 0}, {200, 80});
    auto& field = rt.gameObject().AddComponent<engine::InputField>();
    field.characterLimit = 3;
    std::string ended;
    field.onEndEdit.Connect([&](const std::string& t) { ended = t; });
    EventSystem& es = EventSystem::current();

    es.TypeText("9");  // no focus yet
    EXPECT_EQ(field.text(), "");
    es.PointerDown(At(0, 0));
    es.PointerUp(At(0, 0));
    EXPECT_TRUE(field.isFocused());
    // The literal is split after \x01 because a hex escape swallows all the hex digits that follow
    // it; joined up, \x0134 would be read as a single escape.
    es.TypeText(
        "12\x01"
        "34");  // a control character is dropped; the limit keeps three
    EXPECT_EQ(field.text(), "123");
    // The two backspaces remove 3 and 2, then й is added. It takes two bytes in UTF-8, so the next
    // backspace has to remove both to leave "1".
    es.TypeText("\b\bй");  // backspace takes whole characters
    EXPECT_EQ(field.text(), "1й");
    es.TypeText("\b");
    EXPECT_EQ(field.text(), "1");
    // A newline ends the edit: it drops the focus and reports the final text through onEndEdit
    // without becoming part of it.
    es.TypeText("5\n");
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, "15");
    es.TypeText("7");
    EXPECT_EQ(field.text(), "15");

    // Gives the focus back by code, so that the press outside the field has something to take
    // away.
    field.ActivateInputField();
    es.PointerDown(At(400, 400));  // a press elsewhere takes the focus away
    EXPECT_FALSE(field.isFocused());
}

TEST(Animator, KeepsABoolSetWhileItsObjectIsInactive) {
    engine::Engine e(Phone());
    SceneObject& item = SceneObject::Create("Item");
    auto& animator = item.AddComponent<engine::Animator>();
    item.SetActive(false);
    animator.SetBool("NextLevelIsOn", true);
    item.SetActive(true);
    EXPECT_TRUE(animator.GetBool("NextLevelIsOn"));
    // A name that was not set reads as false instead of raising an error.
    EXPECT_FALSE(animator.GetBool("Unknown"));
    animator.SetBool("NextLevelIsOn", false);
    EXPECT_FALSE(animator.GetBool("NextLevelIsOn"));
}

}  // namespace

// Covers the whole way from the input feed to a button, where the click comes with the release and
// not with the press.
TEST(EventSystem, TheInputFeedReachesButtons) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    int play = 0;
    MakeButton(canvas, "Play", {0, 0}, {100, 100}, &play);
    EventSystem::current();  // listening from now on
    const glm::vec2 p = At(0, 0);
    engine::InputFeed::PointerDown(p.x, p.y);
    e.Frame(1.0 / 60);
    EXPECT_TRUE(EventSystem::current().IsPointerOverUI());
    EXPECT_EQ(play, 0);  // down only
    engine::InputFeed::PointerUp(p.x, p.y);
    e.Frame(1.0 / 60);
    EXPECT_EQ(play, 1);
    // Press and release both go in before one frame here, 400 away from the centre on each axis
    // and so outside the 100 wide button.
    engine::InputFeed::PointerDown(p.x + 400, p.y + 400);
    engine::InputFeed::PointerUp(p.x + 400, p.y + 400);
    e.Frame(1.0 / 60);
    EXPECT_EQ(play, 1);  // released elsewhere: no click
}
