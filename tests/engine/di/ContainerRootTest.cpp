/*
 * Runs container roots inside a live engine, from activation through frame steps to tear-down.
 * Some tests load a fixture scene whose root is SceneRoot; others build a TestRoot in code and
 * hand it the bindings to declare. Activating a root sets up its containers and makes the shared
 * objects, while its Init and the injection that scene components ask for come with the first
 * frame. The tests read that order from the shared Log(), which they clear before the part they
 * compare.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DiTestTypes.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/di/CommandExtension.h"
#include "engine/di/EventCallingExtension.h"
#include "engine/di/SceneBindingExtension.h"
#include "engine/scene/SceneManager.h"

using namespace ditest;
using engine::SceneObject;
using engine::di::CommandExtension;
using engine::di::Container;
using engine::di::ContainerRoot;
using engine::di::EventCallingExtension;
using engine::di::SceneBindingExtension;
using ::testing::HasSubstr;

namespace {

// Has to run before the bindings: FromNewComponentOnNewGameObject is an error in a container
// without the scene-binding extension, and commands need the dispatcher.
void AddStandardExtensions(Container& c) {
    c.AddExtension<SceneBindingExtension>();
    c.AddExtension<EventCallingExtension>();
    c.AddExtension<CommandExtension>();
}

// A root whose bindings a test gives before the root's object is activated.
class TestRoot final : public ContainerRoot {
  public:
    // Must be set before the object becomes active, since SetupContainers calls it from there;
    // left empty, the container has just its extensions.
    std::function<void(Container&)> bind;
    int inits = 0;

  protected:
    void SetupContainers() override {
        Container& c = AddContainer();
        AddStandardExtensions(c);
        if (bind) bind(c);
    }
    void Init() override {
        ++inits;
        Note("root Init");
    }
};

// Adding a component to an active object would set the root up at once, with no bindings. The
// object is therefore switched off while bind is filled in, and switching it on runs
// SetupContainers. When this returns, the shared objects exist and Resolve can be used, with no
// frame run.
TestRoot& MakeRoot(std::function<void(Container&)> bind) {
    SceneObject& o = SceneObject::Create("Root");
    o.SetActive(false);
    auto& r = o.AddComponent<TestRoot>();
    r.bind = std::move(bind);
    o.SetActive(true);
    return r;
}

// The root of the fixture scene: a model, a manager on a new object and one command.
class SceneRoot final : public ContainerRoot {
  protected:
    void SetupContainers() override {
        Note("root SetupContainers");
        Container& c = AddContainer();
        AddStandardExtensions(c);
        c.Bind<LevelModel>().AsSingle();
        c.Bind<EventHub>().FromNewComponentOnNewGameObject();
        // The pointer is used unchecked, which relies on AddStandardExtensions having added the
        // command extension above.
        c.FindExtension<CommandExtension>()->dispatcher().Register<LoadLevelCommand>();
    }
    void Init() override { Note("root Init"); }
};

// Called before LoadNow so that the scene's component types are known when it is built.
// Registration also matters later: a component that injects itself is looked up by its dynamic
// type, and an unregistered one is refused.
void RegisterFixtureComponents() {
    engine::ComponentRegistry::Register<SceneRoot>("DiSceneRoot");
    engine::ComponentRegistry::Register<SelfInjecting>("DiSelfInjecting");
    engine::ComponentRegistry::Register<DerivedInjecting>("DiDerivedInjecting");
}

// The two strings are joined by the compiler, so the macro has to be a string literal.
engine::Engine::Options Fixtures() { return {.assets = TS_TEST_FIXTURES "/di"}; }

// Matches a whole line at any position, for checks where the order does not matter.
bool Logged(const std::string& line) { return std::find(Log().begin(), Log().end(), line) != Log().end(); }

TEST(ContainerRoot, SetsUpInitialisesAndReadiesItsContainersInTheCreationHook) {
    engine::Engine e(Fixtures());
    RegisterFixtureComponents();
    Log().clear();
    engine::SceneManager::Get().LoadNow("DiMain", engine::LoadSceneMode::Single);
    // Bindings, shared instances and the command exist once the scene is built; nothing has had a
    // frame step yet.
    EXPECT_THAT(Log(), ::testing::ElementsAre("root SetupContainers", "make LevelModel", "init LevelModel", "awake EventHub",
                                              "init EventHub", "make LoadLevelCommand"));
    // The first frame adds exactly two lines, and the root's Init comes before the component's
    // injection.
    e.RunFrames(1);
    EXPECT_THAT(Log(), ::testing::ElementsAre("root SetupContainers", "make LevelModel", "init LevelModel", "awake EventHub",
                                              "init EventHub", "make LoadLevelCommand", "root Init", "init SelfInjecting"));
}

TEST(ContainerRoot, SceneComponentsInjectThemselvesBeforeTheirFirstFrameStep) {
    engine::Engine e(Fixtures());
    RegisterFixtureComponents();
    engine::SceneManager::Get().LoadNow("DiMain", engine::LoadSceneMode::Single);
    auto* root = SceneObject::Find("Context")->GetComponent<SceneRoot>();
    auto* starter = SceneObject::Find("Starter")->GetComponent<SelfInjecting>();
    auto* bar = SceneObject::Find("Bar")->GetComponent<DerivedInjecting>();
    // Loading the scene alone does not inject its components; that waits for the frame below.
    EXPECT_EQ(starter->model, nullptr);
    e.RunFrames(1);
    EXPECT_EQ(starter->model, root->Resolve<LevelModel>());
    EXPECT_EQ(starter->hub.get(), root->Resolve<EventHub>());
    EXPECT_EQ(starter->inits, 1);
    // Injected through its dynamic type although it asked as a plain Component; its base's list serves.
    EXPECT_EQ(bar->model, root->Resolve<LevelModel>());
    // Just the fields named in the list that serves are filled, so this one stays null while the
    // model is set.
    EXPECT_EQ(bar->vibration, nullptr);
    // Further frames must not inject again.
    e.RunFrames(3);
    EXPECT_EQ(starter->inits, 1);
}

// The log is compared before any frame runs, so these components are made and awake within
// MakeRoot itself. DummyLoader leaves no line in it.
TEST(ContainerRoot, ComponentOnANewSceneObjectAwakesAtDeclarationWithItsFieldsAndSkipsItsOwnInjection) {
    engine::Engine e;
    Log().clear();
    TestRoot& root = MakeRoot([](Container& c) {
        c.Bind<LevelModel>().AsSingle();
        c.Bind<EventHub>().FromNewComponentOnNewGameObject();
        c.Bind<ISceneLoader>().To<DummyLoader>().FromNewComponentOnNewGameObject();
    });
    EXPECT_THAT(Log(), ::testing::ElementsAre("make LevelModel", "init LevelModel", "awake EventHub", "init EventHub"));
    EventHub* hub = root.Resolve<EventHub>();
    // Fields are filled before Awake, and Init follows it, as "awake EventHub", "init EventHub" in
    // the log shows.
    EXPECT_TRUE(hub->modelSetAtAwake);
    EXPECT_EQ(hub->inits, 1);  // its own InjectIntoAll in Awake was skipped
    EXPECT_TRUE(hub->gameObject().activeInHierarchy());
    EXPECT_EQ(hub->gameObject().scene(), &e.activeScene());
    ISceneLoader* loader = root.Resolve<ISceneLoader>();
    EXPECT_EQ(loader->Which(), "dummy");
    EXPECT_TRUE(dynamic_cast<DummyLoader*>(loader)->isActiveAndEnabled());
    // The new object goes into the active scene on its own, not under the root's object.
    EXPECT_NE(hub->gameObject().parent(), &root.gameObject());
}

TEST(ContainerRoot, AGivenSceneComponentThatAsksForInjectionLaterIsSkipped) {
    engine::Engine e;
    auto& view = SceneObject::Create("View").AddComponent<SelfInjecting>();
    // The view is bound last, after the two objects it needs, because a given instance has its
    // needs filled at the declaration. No frame has run since it was added, so its own request is
    // still to come.
    MakeRoot([&view](Container& c) {
        c.Bind<LevelModel>().AsSingle();
        c.Bind<EventHub>().FromNewComponentOnNewGameObject();
        c.Bind<SelfInjecting>().FromInstance(&view);
    });
    EXPECT_EQ(view.inits, 1);  // filled at its declaration
    e.RunFrames(1);            // its Start asks again
    EXPECT_EQ(view.inits, 1);
}

TEST(ContainerRoot, ResolvesFromItsFirstContainer) {
    engine::Engine e;
    TestRoot& root = MakeRoot([](Container& c) { c.Bind<IVibration>().To<Taptic>().AsSingle(); });
    // The binding is shared, so equal pointers show that both calls reach the same container.
    EXPECT_EQ(root.Resolve<IVibration>(), root.containers().front()->Resolve<IVibration>());
    EXPECT_EQ(root.Resolve<IVibration>()->Strength(), 3);
}

TEST(ContainerRoot, TearDownDisposesOnceTheLastMadeFirstAndRemovesItsSceneObjects) {
    engine::Engine e;
    Log().clear();
    // The container gets just a pointer to this one, so it is static and outlives the root and the
    // engine.
    static DisposerA given;
    given.name = "given";
    // B needs A, so the objects come in the order A, B, given, and are disposed in reverse.
    // Binding A after B makes no second A and must not lead to a second disposal.
    TestRoot& root = MakeRoot([](Container& c) {
        c.Bind<LevelModel>().AsSingle();
        c.Bind<DisposerB>().AsSingle();  // makes A first, for B
        c.Bind<DisposerA>().AsSingle();
        c.Bind<Disposer>().FromInstance(&given);
        c.Bind<EventHub>().FromNewComponentOnNewGameObject();
    });
    EventHub* hub = root.Resolve<EventHub>();
    engine::Ref<EventHub> hubRef(hub);
    // Drops the lines from making the objects, so that the comparison below sees the tear-down
    // alone.
    Log().clear();
    engine::Destroy(root.gameObject());
    e.RunFrames(1);
    EXPECT_THAT(Log(), ::testing::ElementsAre("dispose given", "dispose B", "dispose A"));
    // The hub was made by the container on an object of its own, so it has to go although it is no
    // child of the root.
    EXPECT_FALSE(hubRef.alive());
    // Three lines after two more frames: nothing is disposed a second time.
    e.RunFrames(2);
    EXPECT_EQ(Log().size(), 3u);
}

TEST(ContainerRoot, SceneComponentsThatOutliveTheRootInTheSameTearDownStillReachWhatItMade) {
    // A scene unloaded as a whole: the root's destroy hook runs before other objects' hooks; the
    // objects the container made stay readable until the end of the frame.
    class ReadsModelOnDestroy final : public engine::Behaviour {
      public:
        LevelModel* model = nullptr;

      protected:
        // Reads through a plain pointer, so the test must set model before the scene is destroyed.
        void OnDestroy() override { Note("level " + std::to_string(model->currentLevel)); }
    };
    engine::Engine e;
    Log().clear();
    // Created before the root on purpose: scene objects are torn down from the last to the first,
    // so this hook runs after the root's.
    auto& reader = SceneObject::Create("Reader").AddComponent<ReadsModelOnDestroy>();
    TestRoot& root = MakeRoot([](Container& c) { c.Bind<LevelModel>().AsSingle(); });
    reader.model = root.Resolve<LevelModel>();
    // The scene goes last root first, so the root is torn down before the reader's hook runs.
    e.DestroyScene(e.activeScene());
    // Checked before the next frame, while the model the container made is still readable.
    EXPECT_TRUE(Logged("level 1"));
    e.RunFrames(1);
}

TEST(ContainerRoot, InjectionWithoutAnyRootFailsOnlyForComponentsThatNeedSomething) {
    engine::Engine e;
    // Captured lines outlive a test, so an earlier error could otherwise satisfy the check below.
    engine::Log::ClearCaptured();
    SceneObject::Create("Alone").AddComponent<SelfInjecting>();
    // The injection failure ends up as an error in the log; it does not escape from RunFrames.
    e.RunFrames(1);
    EXPECT_TRUE(engine::Log::Contains("asks for injection, but no container root is loaded", engine::LogLevel::Error));
}

TEST(ContainerRoot, AnUnregisteredComponentCannotBeInjectedByItsDynamicType) {
    // Inherits a list of needs but is never passed to ComponentRegistry::Register.
    class Unregistered final : public InjectingBase {};
    engine::Engine e;
    engine::Log::ClearCaptured();
    // With a root present, the missing registration is the one thing left to fail.
    MakeRoot([](Container& c) { c.Bind<LevelModel>().AsSingle(); });
    SceneObject::Create("Stray").AddComponent<Unregistered>();
    e.RunFrames(1);
    EXPECT_TRUE(engine::Log::Contains("is not a registered component type", engine::LogLevel::Error));
}

}  // namespace
