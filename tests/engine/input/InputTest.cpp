/*
 * Checks how input put into InputFeed reaches game code one frame at a time. Events wait in the
 * feed until the next Frame, which first passes pointer events to listeners and to the block under
 * the pointer, then runs Update, where Input shows the resulting state. Two small behaviours
 * record what they see: Sampler takes a snapshot per Update, and Tappable notes when it was
 * pressed. Each test creates its Engine before any scene object or input, and feeds input before
 * the Frame meant to see it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
// What the input looked like in each frame's Update.
class Sampler final : public Behaviour {
  public:
    struct Seen {
        bool down, held, up, sDown, sHeld;
        glm::vec3 mouse;
        std::string typed;
    };
    std::vector<Seen> frames;
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        // Filled by position, so the order must follow the fields of Seen; five of them are bool,
        // and a swap would compile without a word.
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                          Input::GetKeyDown("s"), Input::GetKey("s"), Input::mousePosition(), Input::inputString()});
        // Runs after the snapshot, so input fed from here can't change this frame's record. The
        // check is needed because calling an empty std::function throws.
        if (onUpdate) onUpdate();
    }
};
}  // namespace

TEST(Input, EachFrameSeesTheInputFedBeforeItAndDownFlagsLastOneFrame) {
    Engine e;
    auto& s = SceneObject::Create("S").AddComponent<Sampler>();
    InputFeed::PointerDown(100, 200);
    // Fed as "S" and read back as "s": the case of a key name makes no difference.
    InputFeed::KeyDown("S");
    InputFeed::Type("hi");
    e.Frame(0.02);
    // Nothing is fed for this frame, so the down flags and the typed text must be gone while
    // button and key remain held.
    e.Frame(0.02);
    InputFeed::PointerMove(150, 250);
    // Released at another place than the move before it; the frame shows the last position, 160,
    // 260.
    InputFeed::PointerUp(160, 260);
    InputFeed::KeyUp("s");
    e.Frame(0.02);
    e.Frame(0.02);
    ASSERT_EQ(s.frames.size(), 4u);
    const auto& f = s.frames;
    EXPECT_TRUE(f[0].down && f[0].held && !f[0].up && f[0].sDown && f[0].sHeld);
    EXPECT_EQ(f[0].mouse, glm::vec3(100, 200, 0));
    EXPECT_EQ(f[0].typed, "hi");
    EXPECT_TRUE(!f[1].down && f[1].held && !f[1].up && !f[1].sDown && f[1].sHeld);
    EXPECT_EQ(f[1].typed, "");
    EXPECT_TRUE(!f[2].down && !f[2].held && f[2].up && !f[2].sHeld);
    EXPECT_EQ(f[2].mouse, glm::vec3(160, 260, 0));
    EXPECT_TRUE(!f[3].down && !f[3].held && !f[3].up);
}

TEST(Input, ATapWithinOneFrameIsDownAndUpInThatFrame) {
    Engine e;
    auto& s = SceneObject::Create("S").AddComponent<Sampler>();
    InputFeed::Tap(5, 6);
    e.Frame(0.02);
    ASSERT_EQ(s.frames.size(), 1u);
    // By the time of Update the pointer is up again, so held is false although both edges are
    // reported.
    EXPECT_TRUE(s.frames[0].down && !s.frames[0].held && s.frames[0].up);
}

TEST(Input, InputFedDuringAFrameBelongsToTheNextOne) {
    Engine e;
    auto& s = SceneObject::Create("S").AddComponent<Sampler>();
    bool fed = false;
    s.onUpdate = [&] {
        // Fed only in the first frame; feeding again in the second would blur which frame an event
        // belongs to.
        if (!fed) InputFeed::PointerDown(1, 2);
        fed = true;
    };
    e.Frame(0.02);
    e.Frame(0.02);
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_FALSE(s.frames[0].down);
    EXPECT_TRUE(s.frames[1].down);
    EXPECT_EQ(s.frames[1].mouse, glm::vec3(1, 2, 0));
}

TEST(Input, TheUiEventSystemHearsThePointerEventsOfEachFrameInOrder) {
    Engine e;
    auto& s = SceneObject::Create("S").AddComponent<Sampler>();
    std::vector<std::string> heard;
    e.Module<InputSystem>().pointerEvents.Connect([&](const PointerEvent& ev) {
        const char* k = ev.kind == PointerEvent::Kind::Down ? "down" : ev.kind == PointerEvent::Kind::Up ? "up" : "move";
        // Sampler adds one entry per Update, so fewer entries than the frame number means that
        // this frame's Update is still to come. In frame 1 that is 0 < 1 before it and 1 < 1,
        // false, after it.
        heard.push_back(std::string(k) + " " + std::to_string(static_cast<int>(ev.position.x)) + " frame " +
                        std::to_string(Time::frameCount()) +
                        (s.frames.size() < static_cast<size_t>(Time::frameCount()) ? " before update" : ""));
    });
    InputFeed::PointerDown(10, 0);
    InputFeed::PointerMove(20, 0);
    e.Frame(0.02);
    InputFeed::PointerUp(30, 0);
    e.Frame(0.02);
    // A frame without input, to show that old events are not sent again.
    e.Frame(0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 10 frame 1 before update", "move 20 frame 1 before update",
                                               "up 30 frame 2 before update"}));
}

namespace {
class Tappable final : public Behaviour {
  public:
    int taps = 0;
    // -1 is no real frame number, so a block that was not tapped or updated can't match one by
    // chance.
    long tapFrame = -1;
    bool updatedBeforeTap = false;
    long lastUpdate = -1;

  protected:
    void OnPointerDown() override {
        ++taps;
        tapFrame = Time::frameCount();
        // Equal only if Update has already run in this same frame.
        updatedBeforeTap = lastUpdate == Time::frameCount();
    }
    void Update() override { lastUpdate = Time::frameCount(); }
};

// Puts the block on its layer along with a collider, which the pointer's ray needs to hit, and the
// Tappable that counts.
SceneObject& Block(const std::string& name, glm::vec3 pos, int layer = 0) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(pos);
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>();
    o.AddComponent<Tappable>();
    return o;
}
}  // namespace

// The main camera at z = -10 looking along +z; the screen is 1080 x 1920.
TEST(Input, PointerDownReachesTheNearestBlockOnTheDefaultLayersBeforeTheFrameHooks) {
    Engine e;
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    SceneObject& front = Block("Front", {0, 0, 0});
    SceneObject& behind = Block("Behind", {0, 0, 3});
    SceneObject& glass = Block("Glass", {0, 0, -3}, Layers::IgnoreRaycast);  // in front, but ignored
    SceneObject& side = Block("Side", {2, 0, 0});
    // Frame 1 runs without input, so the press below falls in frame 2, the number expected of
    // tapFrame.
    e.Frame(0.02);

    InputFeed::PointerDown(540, 960);  // the middle of the screen
    e.Frame(0.02);
    auto taps = [](SceneObject& o) { return o.GetComponent<Tappable>()->taps; };
    EXPECT_EQ(taps(front), 1);
    EXPECT_EQ(taps(behind), 0);
    EXPECT_EQ(taps(glass), 0);
    EXPECT_EQ(taps(side), 0);
    EXPECT_EQ(front.GetComponent<Tappable>()->tapFrame, 2);
    EXPECT_FALSE(front.GetComponent<Tappable>()->updatedBeforeTap);

    // Held: no new pointer-down. Released and pressed over the side block: that one.
    e.Frame(0.02);
    EXPECT_EQ(taps(front), 1);
    InputFeed::PointerUp(540, 960);
    e.Frame(0.02);
    // Asks the camera where the side block is on screen instead of fixing pixels. The point lies
    // half a unit nearer the camera than the block's centre.
    const glm::vec3 sideOnScreen = cam.GetComponent<Camera>()->WorldToScreenPoint({2, 0, -0.5f});
    InputFeed::PointerDown(sideOnScreen.x, sideOnScreen.y);
    e.Frame(0.02);
    EXPECT_EQ(taps(side), 1);
    EXPECT_EQ(taps(front), 1);

    // With the front block gone, the one behind it gets the next tap.
    InputFeed::PointerUp(0, 0);
    Destroy(front);
    // The frame takes in the release and the destruction before the next tap is fed.
    e.Frame(0.02);
    InputFeed::Tap(540, 960);
    e.Frame(0.02);
    EXPECT_EQ(taps(behind), 1);
}

TEST(Input, NoMainCameraNoPointerHook) {
    Engine e;
    SceneObject& cam = SceneObject::Create("Camera");  // not tagged
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    SceneObject& b = Block("B", {0, 0, 0});
    // The tap hits the middle of the screen, right where the block stands, so the missing tag is
    // the only reason it isn't reached.
    InputFeed::Tap(540, 960);
    e.Frame(0.02);
    EXPECT_EQ(b.GetComponent<Tappable>()->taps, 0);
    EXPECT_EQ(Camera::main(), nullptr);
}
