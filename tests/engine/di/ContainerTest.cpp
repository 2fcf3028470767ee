/*
 * Declares bindings in a bare container and checks what is made, in which order, and who shares
 * it. Two tables hold the cases: one pairs bindings with the exact log they must leave and a check
 * of the objects, the other pairs mistakes with the words their error must contain. Shared objects
 * are made at their declaration; one that is needed earlier is made early and must be matched by a
 * later binding before Initialize. Separate tests cover injecting into an existing object and the
 * freeing of made ones.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DiTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"

using namespace ditest;
using engine::di::Container;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace ditest {
// Adds nothing to LevelMap but a type of its own, to tell a dynamic type from a static one. It and
// ShakerHolder live in ditest because the expected messages spell that namespace.
struct FancyMap final : LevelMap {};
// Stands one level above Shaker, so that Shaker's missing IVibration is found two levels down and
// the message has a chain to name.
struct ShakerHolder {
    Shaker* shaker = nullptr;
    // Tells the container which members to fill, by pointer to member; no constructor argument is
    // involved.
    static void Dependencies(engine::di::Needs<ShakerHolder>& n) { n.Field(&ShakerHolder::shaker); }
};
}  // namespace ditest

namespace {

// One binding situation: what is declared, the log of making and Init it must leave (after the
// container is initialised), and what must hold of the objects afterwards.
struct BindingCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    std::function<void(Container&)> bind;
    // Compared as a whole: an extra line, a missing one or another order fails the case.
    std::vector<std::string> log;
    std::function<void(Container&)> check;
};

class BindingTable : public ::testing::TestWithParam<BindingCase> {};

// The engine is declared before the container and so is destroyed after it. The log is compared
// before check runs, because check may resolve, and that can make more objects.
TEST_P(BindingTable, MakesInitialisesAndSharesAsDeclared) {
    const BindingCase& c = GetParam();
    engine::Engine e;
    Log().clear();
    Container k;
    c.bind(k);
    k.Initialize();
    EXPECT_EQ(Log(), c.log);
    c.check(k);
}

// Given to a container by pointer, so it has to outlive it. Being global it also keeps its fields
// from one container to the next.
LevelMap g_givenMap;

const BindingCase kBindingCases[] = {
    {"SharedInstancesAreMadeAtDeclarationEachAfterItsDependencies",
     [](Container& k) {
         k.Bind<LevelModel>().AsSingle();
         k.Bind<LevelMap>().AsSingle();
     },
     {"make LevelModel", "init LevelModel", "make LevelMap", "init LevelMap, model set"},
     [](Container& k) { EXPECT_EQ(k.Resolve<LevelMap>()->model, k.Resolve<LevelModel>()); }},

    {"ADependencyDeclaredLaterIsMadeFirstAndThenShared",
     [](Container& k) {
         k.Bind<Menu>().AsSingle();
         k.Bind<LevelMap>().AsSingle();
         k.Bind<LevelModel>().AsSingle();
     },
     // The menu is constructed, then its map (with the model the map needs) is made and
     // initialised before the menu's own Init; the later bindings make nothing new.
     {"make Menu", "make LevelMap", "make LevelModel", "init LevelModel", "init LevelMap, model set", "init Menu, map set"},
     [](Container& k) {
         // The map made early for the menu is the very one that its later binding hands out.
         EXPECT_EQ(k.Resolve<Menu>()->map, k.Resolve<LevelMap>());
         EXPECT_EQ(k.Resolve<LevelMap>()->model, k.Resolve<LevelModel>());
     }},

    {"PerInjectionReceiversGetDistinctObjects",
     [](Container& k) {
         // The two GameControl lines in the log belong to Popup and Hud; the objects resolved in
         // the check come after the comparison.
         k.Bind<IVibration>().To<Taptic>().AsSingle();
         k.Bind<GameControl>().AsTransient();
         k.Bind<Popup>().AsSingle();
         k.Bind<Hud>().AsSingle();
     },
     {"make Taptic", "make GameControl", "make GameControl"},
     [](Container& k) {
         Popup* p = k.Resolve<Popup>();
         Hud* h = k.Resolve<Hud>();
         ASSERT_NE(p->control, h->control);
         // Changing one receiver's object must not show in the other's.
         p->control->restarts = 3;
         EXPECT_EQ(h->control->restarts, 0);
         EXPECT_NE(k.Resolve<GameControl>(), k.Resolve<GameControl>());
         EXPECT_EQ(p->vibration->Strength(), 3);
         EXPECT_EQ(p->vibration, k.Resolve<IVibration>());
     }},

    {"APerInjectionBindingDeclaredAfterAReceiverStillMakesOneEach",
     [](Container& k) {
         // Hud's control is made before its binding exists. Once the binding turns out to be per
         // injection, Hud simply keeps that object, so the log holds a single line.
         k.Bind<Hud>().AsSingle();
         k.Bind<GameControl>().AsTransient();
     },
     {"make GameControl"},
     [](Container& k) {
         EXPECT_NE(k.Resolve<Hud>()->control, nullptr);
         EXPECT_NE(k.Resolve<Hud>()->control, k.Resolve<GameControl>());
     }},

    {"IdentifiersPickTheInstanceOfOneType",
     [](Container& k) {
         k.Bind<LevelModel>().AsSingle();
         // Type and identifier together form the key, so one interface can have two bindings
         // without counting as bound twice.
         k.Bind<SwitchModel>().WithId("soundSwitcherModel").To<SwitchSoundModel>().AsSingle();
         k.Bind<SwitchModel>().WithId("vibroSwitcherModel").To<SwitchVibroModel>().AsSingle();
         k.Bind<SoundSwitcher>().AsSingle();
         k.Bind<VibroSwitcher>().AsSingle();
     },
     {"make LevelModel", "init LevelModel", "make SoundSwitcher with sound"},
     [](Container& k) {
         EXPECT_EQ(k.Resolve<SoundSwitcher>()->model()->Kind(), "sound");
         VibroSwitcher* v = k.Resolve<VibroSwitcher>();
         EXPECT_EQ(v->model_->Kind(), "vibro");
         EXPECT_EQ(v->other->Kind(), "sound");
         EXPECT_EQ(v->level_, k.Resolve<LevelModel>());
         // An identifier given to Resolve finds the same shared object as one named in a list of
         // needs.
         EXPECT_EQ(v->other, k.Resolve<SwitchModel>("soundSwitcherModel"));
     }},

    {"AGivenInstanceHasItsNeedsFilledAtDeclaration",
     [](Container& k) {
         k.Bind<LevelModel>().AsSingle();
         // Clears what an earlier run in the same process may have left, so that a set model
         // proves this container filled it.
         g_givenMap.model = nullptr;
         // The log has an "init" line for the map but no "make" line: the container fills a given
         // object and does not build it.
         k.Bind<LevelMap>().FromInstance(&g_givenMap);
     },
     {"make LevelModel", "init LevelModel", "init LevelMap, model set"},
     [](Container& k) {
         EXPECT_EQ(k.Resolve<LevelMap>(), &g_givenMap);
         EXPECT_EQ(g_givenMap.model, k.Resolve<LevelModel>());
     }},
};

INSTANTIATE_TEST_SUITE_P(Container, BindingTable, ::testing::ValuesIn(kBindingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each mistake, and the words its message must hold so that a user can act on it.
struct ErrorCase {
    const char* name;
    std::function<void(Container&)> act;
    // Each fragment must occur somewhere in the message; the fragments are looked for separately,
    // so their order is not checked.
    std::vector<std::string> message;
};

class BindingErrors : public ::testing::TestWithParam<ErrorCase> {};

// The error may come from any step in act, be it a binding, a Resolve or Initialize. FAIL is
// reached when nothing was thrown; an exception of another type is not caught here and fails the
// test through GoogleTest.
TEST_P(BindingErrors, NameWhatIsWrong) {
    const ErrorCase& c = GetParam();
    engine::Engine e;
    Container k;
    try {
        c.act(k);
        FAIL() << "no error";
    } catch (const engine::Error& err) {
        for (const auto& m : c.message) EXPECT_THAT(err.what(), HasSubstr(m));
    }
}

// Serves the case where a given instance comes too late: Menu already holds a LevelMap made early,
// and this one cannot take its place.
LevelMap g_otherMap;

const ErrorCase kErrorCases[] = {
    {"MissingBindingNamesTheTypeAndTheReceiver",
     [](Container& k) { k.Bind<Shaker>().AsSingle(); },
     {"missing binding: ditest::IVibration, needed by ditest::Shaker"}},
    {"MissingBindingNamesTheIdentifier",
     [](Container& k) { k.Bind<SoundSwitcher>().AsSingle(); },
     {"missing binding: ditest::SwitchModel (identifier \"soundSwitcherModel\"), needed by ditest::SoundSwitcher"}},
    {"MissingBindingDeepDownNamesTheChain",
     [](Container& k) { k.Bind<ShakerHolder>().AsSingle(); },
     {"missing binding: ditest::IVibration, needed by ditest::Shaker, in ditest::ShakerHolder -> ditest::Shaker"}},
    {"ResolvingAnUnboundInterface",
     [](Container& k) { (void)k.Resolve<IVibration>(); },
     {"missing binding: ditest::IVibration, needed by a Resolve call"}},
    {"CycleNamesTheChain",
     [](Container& k) {
         k.Bind<CycleA>().AsSingle();  // B and C, bound below, are made early for it
         k.Bind<CycleB>().AsSingle();
         k.Bind<CycleC>().AsSingle();
     },
     {"injection cycle: ditest::CycleA -> ditest::CycleB -> ditest::CycleC -> ditest::CycleA"}},
    {"AnEarlyObjectWhoseBindingNeverComes",
     [](Container& k) {
         // Initialize is needed to bring out this error. Until then a binding of LevelMap could
         // still follow, so making one early for Menu is allowed.
         k.Bind<Menu>().AsSingle();
         k.Bind<LevelModel>().AsSingle();
         k.Initialize();
     },
     {"ditest::LevelMap was made for ditest::Menu before any binding of it", "bind it in the container"}},
    {"AnEarlyObjectWhoseBindingMakesAnotherClass",
     [](Container& k) {
         // Menu already holds a plain LevelMap, so a FancyMap made now would leave two different
         // objects for one shared binding.
         k.Bind<Menu>().AsSingle();
         k.Bind<LevelModel>().AsSingle();
         k.Bind<LevelMap>().To<FancyMap>().AsSingle();
     },
     {"ditest::LevelMap was made as a ditest::LevelMap for ditest::Menu before its binding, which makes a ditest::FancyMap"}},
    {"AnEarlyObjectWhoseBindingIsAGivenInstance",
     [](Container& k) {
         k.Bind<Menu>().AsSingle();
         k.Bind<LevelModel>().AsSingle();
         k.Bind<LevelMap>().FromInstance(&g_otherMap);
     },
     {"ditest::LevelMap was needed by ditest::Menu before its binding", "a given instance must be bound before"}},
    {"NothingIsMadeEarlyOnceInitialised",
     [](Container& k) {
         // After Initialize no later binding can be hoped for, so the same need that is met early
         // in other cases is now a missing binding.
         k.Initialize();
         (void)k.Instantiate<Menu>();
     },
     {"missing binding: ditest::LevelMap, needed by ditest::Menu"}},
    {"BoundTwice",
     [](Container& k) {
         k.Bind<LevelModel>().AsSingle();
         k.Bind<LevelModel>().AsSingle();
     },
     {"ditest::LevelModel is bound twice"}},
    {"AGivenInstanceThatIsNone",
     [](Container& k) { k.Bind<LevelMap>().FromInstance(static_cast<LevelMap*>(nullptr)); },
     {"the instance given for ditest::LevelMap is none"}},
    {"ASceneComponentWithoutTheSceneExtension",
     [](Container& k) { k.Bind<DummyLoader>().FromNewComponentOnNewGameObject(); },
     {"ditest::DummyLoader", "needs the scene-binding extension"}},
};

INSTANTIATE_TEST_SUITE_P(Container, BindingErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Container, InjectFillsAnExistingObjectByItsDynamicType) {
    engine::Engine e;
    Log().clear();
    Container k;
    k.Bind<LevelModel>().AsSingle();
    FancyMap map;
    // Hides the real class from the call: Inject sees a LevelMap reference and has to find
    // FancyMap by itself, then use the needs it inherits.
    LevelMap& asBase = map;
    k.Inject(asBase);
    EXPECT_EQ(map.model, k.Resolve<LevelModel>());
    EXPECT_EQ(Log().back(), "init LevelMap, model set");
}

TEST(Container, EveryObjectItMadeIsFreedWithIt) {
    // Counts live objects through a class that the container makes per injection.
    struct Counted {
        Counted() { ++live(); }
        ~Counted() { --live(); }
        // A function holds the counter because a local class may not have static data members.
        static int& live() {
            static int n = 0;
            return n;
        }
    };
    {
        Container k;
        k.Bind<Counted>().AsTransient();
        // Objects made per injection belong to the container as well: all three stay alive after
        // the results are dropped, until the container goes.
        for (int i = 0; i < 3; ++i) (void)k.Resolve<Counted>();
        EXPECT_EQ(Counted::live(), 3);
    }
    EXPECT_EQ(Counted::live(), 0);
}

}  // namespace
