/*
 * Tests how the event manager registers listeners, posts to them and drops dead ones. Listeners of
 * three kinds write each call into one shared log, and a test compares that log with the expected
 * calls in order. Many tests change the list while it is being walked, by adding, removing,
 * posting again or ending a listener's life. Together they fix the rules a change to the manager
 * must keep: registration order, skipping the dead, and a walk that survives changes to its list.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "framework/Managers/Event/EventManager.h"
#include "tests/framework/FrameworkFixture.h"

using namespace Framework::Managers::Event;

namespace {

// A game's own names for its events: the bus knows only their numbers.
enum class EVENT_TYPE : std::int32_t { STAR_REACHED, STAR_EXIT, STYLE_CHANGED, GAME_WIN, GAME_END, GAME_LOOSE };

// Shared by all listeners, so that calls to different ones end up in a single order.
std::vector<std::string> g_heard;

// A plain listener (like a controller): never dead.
struct PlainListener : IEventListener {
    explicit PlainListener(std::string n, std::function<void()> a = nullptr) : name(std::move(n)), action(std::move(a)) {}
    std::string name;
    std::function<void()> action;
    void OnEvent(EventKind t, engine::Component* sender, engine::Object* param) override {
        // The entry is written before the action runs. A nested post therefore logs after its
        // poster, and a listener that throws is still on record. The format is name, event number,
        // then a mark for a sender or parameter that is not null.
        g_heard.push_back(name + ":" + std::to_string(static_cast<int>(t)) + (sender ? ":sender" : "") + (param ? ":param" : ""));
        if (action) action();
    }
};

// A scene component listener (like the hero): dead once destroyed.
struct ComponentListener : engine::Behaviour, IEventListener {
    std::string name;
    void OnEvent(EventKind t, engine::Component*, engine::Object*) override {
        g_heard.push_back(name + ":" + std::to_string(static_cast<int>(t)));
    }
};

// A scene component of a final class: the manager binds it straight to its class.
struct FinalListener final : engine::Behaviour, IEventListener {
    std::string name;
    std::function<void()> action;
    void OnEvent(EventKind t, engine::Component*, engine::Object*) override {
        g_heard.push_back(name + ":" + std::to_string(static_cast<int>(t)));
        if (action) action();
    }
};

// Each test gets its own manager, created once the base fixture is ready. The log is a global that
// outlives the fixture, so it is emptied here.
struct EventManagerTest : FrameworkFixture {
    EventManagerTest() : em(engine::SceneObject::Create("[EventManager]").AddComponent<EventManager>()) { g_heard.clear(); }
    EventManager& em;

    // Given a parent, the hero belongs to that object's tree and goes when the parent is
    // destroyed, as a hero goes with its level.
    ComponentListener& Hero(const std::string& name, engine::Transform* parent = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        if (parent) o.transform().SetParent(parent);
        auto& l = o.AddComponent<ComponentListener>();
        l.name = name;
        return l;
    }
    // Name and action are set after creation, because AddComponent builds the listener without
    // arguments.
    FinalListener& Final(const std::string& name, std::function<void()> action = nullptr) {
        auto& l = engine::SceneObject::Create(name).AddComponent<FinalListener>();
        l.name = name;
        l.action = std::move(action);
        return l;
    }
    // Hands over the log and leaves it empty, so each check sees just the calls since the previous
    // one.
    std::vector<std::string> Heard() { return std::exchange(g_heard, {}); }
};

TEST_F(EventManagerTest, KindsNobodyRegisteredForReachNobody) {
    PlainListener a("A");
    em.AddListener(EVENT_TYPE::GAME_WIN, &a);
    for (EVENT_TYPE t : {EVENT_TYPE::STAR_REACHED, EVENT_TYPE::GAME_END, EVENT_TYPE::GAME_LOOSE})
        em.PostNotification(t, nullptr, nullptr);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(em.Listeners.size(), 1u);  // posting made no entry
}

TEST_F(EventManagerTest, PostingCallsListenersInRegistrationOrderWithSenderAndParam) {
    PlainListener a("A"), b("B");
    em.AddListener(EVENT_TYPE::STAR_REACHED, &a);
    em.AddListener(EVENT_TYPE::STAR_REACHED, &b);
    em.AddListener(EVENT_TYPE::STAR_REACHED, &a);  // twice: two calls
    em.AddListener(EVENT_TYPE::STAR_EXIT, &b);
    engine::SceneObject& star = engine::SceneObject::Create("Star");
    // The same transform serves as sender and parameter, since the log records only whether each
    // is present.
    em.PostNotification(EVENT_TYPE::STAR_REACHED, &star.transform(), &star.transform());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A:0:sender:param", "B:0:sender:param", "A:0:sender:param"}));
    em.PostNotification(EVENT_TYPE::STAR_EXIT, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"B:1"}));
}

TEST_F(EventManagerTest, TheHeroOfAnEarlierLevelNoLongerReactsButTheCurrentOneDoes) {
    engine::SceneObject& levels = engine::SceneObject::Create("[LEVELS]");
    engine::SceneObject& level1 = engine::SceneObject::Create("Level 1");
    level1.transform().SetParent(&levels.transform());
    // Destroying the level is enough to silence this hero. No code here takes it off the list, so
    // the manager itself must notice that the listener is gone.
    em.AddListener(EVENT_TYPE::STAR_REACHED, &Hero("Hero1", &level1.transform()));
    PlainListener result("Result");
    em.AddListener(EVENT_TYPE::STAR_REACHED, &result);
    engine::Destroy(level1);
    e.Frame(1.0 / 60);
    engine::SceneObject& level2 = engine::SceneObject::Create("Level 2");
    level2.transform().SetParent(&levels.transform());
    em.AddListener(EVENT_TYPE::STAR_REACHED, &Hero("Hero2", &level2.transform()));
    em.PostNotification(EVENT_TYPE::STAR_REACHED, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Result:0", "Hero2:0"}));
    EXPECT_EQ(em.Listeners.at(EVENT_TYPE::STAR_REACHED)->size(), 3u);  // the dead entry stays until a clean-up
}

TEST_F(EventManagerTest, AListenerHeardBeforeIsSkippedOnceDestroyedAndOneAddedLaterIsHeard) {
    auto& early = Hero("Early");
    PlainListener plain("Plain");
    em.AddListener(EVENT_TYPE::STYLE_CHANGED, &early);
    em.AddListener(EVENT_TYPE::STYLE_CHANGED, &plain);
    em.PostNotification(EVENT_TYPE::STYLE_CHANGED, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Early:2", "Plain:2"}));
    engine::Destroy(early.gameObject());
    e.Frame(1.0 / 60);
    em.PostNotification(EVENT_TYPE::STYLE_CHANGED, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Plain:2"}));
    em.AddListener(EVENT_TYPE::STYLE_CHANGED, &Hero("Late"));
    em.PostNotification(EVENT_TYPE::STYLE_CHANGED, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Plain:2", "Late:2"}));
}

TEST_F(EventManagerTest, CleanUpAfterASceneLoadDropsDeadListenersAndEmptyKinds) {
    auto& dead1 = Hero("Dead1");
    auto& dead2 = Hero("Dead2");
    auto& liveA = Hero("LiveA");
    auto& liveB = Hero("LiveB");
    PlainListener plain("Plain");
    em.AddListener(EVENT_TYPE::STAR_EXIT, &dead1);  // all dead
    em.AddListener(EVENT_TYPE::STAR_EXIT, &dead2);
    em.AddListener(EVENT_TYPE::STAR_REACHED, &dead1);  // one live
    em.AddListener(EVENT_TYPE::STAR_REACHED, &liveA);
    em.AddListener(EVENT_TYPE::STYLE_CHANGED, &liveB);  // several live, in order, with dead between
    em.AddListener(EVENT_TYPE::STYLE_CHANGED, &dead2);
    em.AddListener(EVENT_TYPE::STYLE_CHANGED, &plain);
    em.AddListener(EVENT_TYPE::STYLE_CHANGED, &liveA);
    // This destroys the component and not its scene object, unlike the tests that destroy
    // gameObject(). Either way the listener counts as dead.
    engine::Destroy(dead1);
    engine::Destroy(dead2);
    e.Frame(1.0 / 60);
    EXPECT_EQ(em.Listeners.size(), 3u);  // no clean-up without a scene load

    // The checks follow without a frame in between, so the clean-up has to be finished when
    // LoadScene returns. Additive loading keeps the present objects, which leaves the live heroes
    // to be found.
    engine::SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
    EXPECT_FALSE(em.Listeners.contains(EVENT_TYPE::STAR_EXIT));
    ASSERT_EQ(em.Listeners.at(EVENT_TYPE::STAR_REACHED)->size(), 1u);
    // Of LiveB, Dead2, Plain and LiveA just the second goes, and the others must close up without
    // changing places.
    ASSERT_EQ(em.Listeners.at(EVENT_TYPE::STYLE_CHANGED)->size(), 3u);
    em.PostNotification(EVENT_TYPE::STYLE_CHANGED, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"LiveB:2", "Plain:2", "LiveA:2"}));
}

TEST_F(EventManagerTest, AListenerAddedDuringAWalkIsCalledInTheSameWalk) {
    PlainListener late("Late");
    PlainListener adder("Adder", [&] {
        // The size test lets the listener be added once. At that moment the adder is at index 0
        // and the new one gets index 1, so the walk must look at the current size and not at one
        // taken at its start.
        if (em.Listeners.at(EVENT_TYPE::GAME_WIN)->size() == 1) em.AddListener(EVENT_TYPE::GAME_WIN, &late);
    });
    em.AddListener(EVENT_TYPE::GAME_WIN, &adder);
    em.PostNotification(EVENT_TYPE::GAME_WIN, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Adder:3", "Late:3"}));
}

TEST_F(EventManagerTest, AListenerMayPostFromInsideAndTheOuterWalkGoesOn) {
    PlainListener inner("Inner");
    // The inner post runs to its end before the outer walk goes on to the next listener.
    PlainListener poster("Poster", [&] { em.PostNotification(EVENT_TYPE::STAR_EXIT, nullptr, nullptr); });
    PlainListener after("After");
    em.AddListener(EVENT_TYPE::STAR_EXIT, &inner);
    em.AddListener(EVENT_TYPE::STAR_REACHED, &poster);
    em.AddListener(EVENT_TYPE::STAR_REACHED, &after);
    em.PostNotification(EVENT_TYPE::STAR_REACHED, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Poster:0", "Inner:1", "After:0"}));
}

// The first listener removes the very entry whose list is being walked. The walk must keep that
// list alive until it ends: Last is still called, Dead is skipped, and afterwards the kind is gone
// from the map.
TEST_F(EventManagerTest, CleanUpOrRemovalDuringAWalkKeepsThatWalkOnItsList) {
    auto& dead = Hero("Dead");
    PlainListener first("First", [&] {
        em.RemoveRedundancies();
        em.RemoveEvent(EVENT_TYPE::GAME_LOOSE);
    });
    PlainListener last("Last");
    em.AddListener(EVENT_TYPE::GAME_LOOSE, &first);
    em.AddListener(EVENT_TYPE::GAME_LOOSE, &dead);
    em.AddListener(EVENT_TYPE::GAME_LOOSE, &last);
    engine::Destroy(dead);
    e.Frame(1.0 / 60);
    em.PostNotification(EVENT_TYPE::GAME_LOOSE, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"First:5", "Last:5"}));
    EXPECT_FALSE(em.Listeners.contains(EVENT_TYPE::GAME_LOOSE));
}

TEST_F(EventManagerTest, AThrowingListenerEndsTheWalk) {
    PlainListener thrower("Thrower", [] { throw std::runtime_error("listener failed"); });
    PlainListener after("After");
    em.AddListener(EVENT_TYPE::GAME_WIN, &thrower);
    em.AddListener(EVENT_TYPE::GAME_WIN, &after);
    // The manager lets the exception through to whoever posted, so listeners further down the list
    // miss that event.
    EXPECT_THROW(em.PostNotification(EVENT_TYPE::GAME_WIN, nullptr, nullptr), std::runtime_error);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Thrower:3"}));
}

TEST_F(EventManagerTest, RemoveEventDropsTheKindWithItsListeners) {
    PlainListener a("A");
    em.AddListener(EVENT_TYPE::GAME_WIN, &a);
    em.RemoveEvent(EVENT_TYPE::GAME_WIN);
    em.RemoveEvent(EVENT_TYPE::GAME_WIN);  // none left: nothing happens
    em.PostNotification(EVENT_TYPE::GAME_WIN, nullptr, nullptr);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(em.Listeners.empty());
}

// Listeners of one class in a row are called in one loop: a handle that dies in the middle of the
// run (a recycled object starts a new life) is not called, and the run goes on after it.
TEST_F(EventManagerTest, AListenerThatDiesInsideARunOfOneClassIsSkipped) {
    // Declared ahead of the killer, whose action captures it by reference. It has to be set before
    // the first post, which is when the action reads it.
    FinalListener* victim = nullptr;
    // The object stays in memory and can be used, but the registration made in its former life no
    // longer counts.
    auto& killer = Final("F1", [&] { victim->RenewLife(); });
    auto& second = Final("F2");
    victim = &Final("F3");
    PlainListener plain("Plain");
    auto& last = Final("F4");
    for (IEventListener* l : std::initializer_list<IEventListener*>{&killer, &second, victim, &plain, &last}) {
        // The cast gives AddListener the concrete class again, which the loop's interface pointer
        // has lost. It is valid because every entry other than the plain listener is a
        // FinalListener.
        if (l == &plain)
            em.AddListener(EVENT_TYPE::GAME_END, &plain);
        else
            em.AddListener(EVENT_TYPE::GAME_END, static_cast<FinalListener*>(l));
    }
    // The second post shows that the old registration stays dead: F3 does not come back although
    // its object still exists.
    for (int post = 0; post < 2; ++post) {
        em.PostNotification(EVENT_TYPE::GAME_END, nullptr, nullptr);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"F1:4", "F2:4", "Plain:4", "F4:4"})) << "post " << post;
    }
}

// Twenty additions can make the list move its storage in the middle of the walk, so the walk must
// not hold on to a position in the old storage.
TEST_F(EventManagerTest, ManyListenersAddedDuringAWalkAreAllCalledInIt) {
    std::vector<FinalListener*> late;
    for (int i = 0; i < 20; ++i) late.push_back(&Final(std::string("L").append(std::to_string(i))));
    bool added = false;
    auto& adder = Final("Adder", [&] {
        // The first call gets false and adds the listeners. Later calls get true and return, so
        // the second post meets the same 21 entries and gives the same log.
        if (std::exchange(added, true)) return;
        for (FinalListener* l : late) em.AddListener(EVENT_TYPE::GAME_WIN, l);  // the list grows under the walk
    });
    em.AddListener(EVENT_TYPE::GAME_WIN, &adder);
    std::vector<std::string> expected{"Adder:3"};
    for (FinalListener* l : late) expected.push_back(l->name + ":3");
    em.PostNotification(EVENT_TYPE::GAME_WIN, nullptr, nullptr);
    EXPECT_EQ(Heard(), expected);
    em.PostNotification(EVENT_TYPE::GAME_WIN, nullptr, nullptr);
    EXPECT_EQ(Heard(), expected);
}

TEST_F(EventManagerTest, ACleanUpAskedDuringAWalkRunsWhenTheWalkEnds) {
    auto& dead = Final("Dead");
    size_t sizeInside = 0;
    auto& cleaner = Final("Cleaner", [&] {
        // The request comes from inside a walk over the same list, so it is put off. Removing the
        // dead entry at once would shift After forward under the walk and could make it miss its
        // call.
        em.RemoveRedundancies();
        sizeInside = em.Listeners.at(EVENT_TYPE::STAR_EXIT)->size();
    });
    auto& after = Final("After");
    em.AddListener(EVENT_TYPE::STAR_EXIT, &cleaner);
    em.AddListener(EVENT_TYPE::STAR_EXIT, &dead);
    em.AddListener(EVENT_TYPE::STAR_EXIT, &after);
    // The order matters: the new life has to begin after registration. Otherwise the listener
    // would be registered in its current life and be called.
    dead.RenewLife();
    em.PostNotification(EVENT_TYPE::STAR_EXIT, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Cleaner:1", "After:1"}));
    EXPECT_EQ(sizeInside, 3u);  // nothing moved under the walk
    // Three entries less the dead one: the postponed clean-up is done by the time the post
    // returns.
    EXPECT_EQ(em.Listeners.at(EVENT_TYPE::STAR_EXIT)->size(), 2u);
}

}  // namespace

TEST_F(EventManagerTest, AListenerThatComesAndGoesAgainAndAgainDoesNotGrowItsList) {
    // A level started again and again: its hero listens anew each time, the last one dead.
    PlainListener result("Result");
    em.AddListener(EVENT_TYPE::STAR_REACHED, &result);
    for (int i = 0; i < 500; ++i) {
        auto& hero = Final("Hero" + std::to_string(i));
        em.AddListener(EVENT_TYPE::STAR_REACHED, &hero);
        engine::Destroy(hero.gameObject());
        e.Frame(1.0 / 60);
    }
    // No scene is loaded and no clean-up is asked for, so registering has to shed dead entries by
    // itself, or the list would hold 501. The bound is loose because this need not happen at each
    // registration: a single dead entry may stay for a while, as the test with two levels expects.
    EXPECT_LT(em.Listeners.at(EVENT_TYPE::STAR_REACHED)->size(), 64u);
    auto& last = Final("Last");
    em.AddListener(EVENT_TYPE::STAR_REACHED, &last);
    em.PostNotification(EVENT_TYPE::STAR_REACHED, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Result:0", "Last:0"}));  // order kept
}
