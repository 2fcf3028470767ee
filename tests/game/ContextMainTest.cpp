/*
 * Starts the main scene and checks what its root has bound, loaded and stored. All tests but the
 * last call the fixture's Start(), resolve models, managers and services from the root by type or
 * identifier, and compare them with the root's own fields, the scene's objects and the settings
 * store. The models read their stored values while Start() runs, so anything a test wants them to
 * find must be in the store before that call. The last test starts no scene: it loads
 * configuration assets from a fixture folder and checks the errors of the bad ones.
 */
#include <gmock/gmock.h>

#include "engine/di/EventCallingExtension.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Controllers/Loader/ControllerLoader.h"
#include "framework/Controllers/Loader/DummyLoader.h"
#include "framework/Interfaces/IAudioSystem.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Managers/AudioSystem.h"
#include "framework/Managers/States/StateManager.h"
#include "framework/Managers/TapticVibrationSystem.h"
#include "framework/Managers/UpdateManager.h"
#include "framework/Models/SwitchSoundModel.h"
#include "framework/Models/SwitchVibroModel.h"
#include "game/Models/HintsModel.h"
#include "game/Models/LevelModel.h"
#include "tests/game/MainSceneFixture.h"
#include "tests/support/ShippedLevels.h"

using Framework::Controllers::Loader::DummyLoader;
using Framework::Interfaces::IAudioSystem;
using Framework::Interfaces::ISceneLoader;
using Framework::Interfaces::IVibrationSystem;
using Framework::Managers::AudioSystem;
using Framework::Managers::UpdateManager;
using Framework::Managers::States::StateManager;
using Framework::Models::SwitchModel;
using Framework::Models::SwitchSoundModel;
using Framework::Models::SwitchVibroModel;
using ::testing::ElementsAre;

namespace main_test {

// A scene component of a later screen: asks for both switch models by identifier from the
// base's before-first-frame hook.
class SwitchUser : public Framework::Common::BaseBehavior {
  public:
    // Both pointers stay null until injection fills them, so a missed injection shows as a
    // mismatch with the container's models.
    SwitchModel* soundModel = nullptr;
    SwitchModel* vibroModel = nullptr;
    // The two fields have the same type, so only the identifier decides which model goes into
    // which field.
    static void Dependencies(engine::di::Needs<SwitchUser>& n) {
        n.Field(&SwitchUser::soundModel, "soundSwitcherModel");
        n.Field(&SwitchUser::vibroModel, "vibroSwitcherModel");
    }
};

}  // namespace main_test

namespace {

using main_test::SwitchUser;

struct ContextMainTest : MainSceneFixture {
    ContextMainTest() {
        // The fixture is constructed anew for each test, but a function-local static is
        // initialised once per process, so the component is registered a single time. The comma
        // expression turns the call into a bool that can initialise it.
        static bool registered = (engine::ComponentRegistry::Register<SwitchUser>("TestSwitchUser"), true);
        (void)registered;
    }
};

TEST_F(ContextMainTest, TheRootBindsItsRowsInTableOrderWhileTheSceneIsCreated) {
    ContextMain& r = Start();
    // The managers bound on new objects go into the main scene, after the scene's own objects and
    // in binding order.
    const std::vector<std::string> names = RootNames();
    // Guards the iterator arithmetic below: end() - 4 on a shorter list would be undefined
    // behaviour.
    ASSERT_GE(names.size(), 4u);
    const std::vector<std::string> made(names.end() - 4, names.end());
    EXPECT_THAT(made, ElementsAre("Framework::Managers::UpdateManager", "Framework::Controllers::Loader::DummyLoader",
                                  "LevelLoader", "Framework::Managers::States::StateManager"));
    // These compare pointers, not contents: the container has to hand out the very objects the
    // root refers to, not copies or new ones.
    EXPECT_EQ(r.Resolve<GameConfig>(), r.gameConfig.get());
    EXPECT_EQ(r.Resolve<Framework::Views::LoaderView>(), r.loaderView.get());
    EXPECT_EQ(r.Resolve<IAudioSystem>(), static_cast<IAudioSystem*>(r.audioSystem.get()));
    EXPECT_NE(dynamic_cast<Framework::Managers::TapticVibrationSystem*>(r.Resolve<IVibrationSystem>()), nullptr);
    EXPECT_NE(dynamic_cast<DummyLoader*>(r.Resolve<ISceneLoader>()), nullptr);
    EXPECT_EQ(r.Resolve<UpdateManager>()->gameObject().scene(), main);
    // The state manager's loader is the row-12 loader, made before it.
    EXPECT_EQ(r.Resolve<StateManager>()->loader.get(), r.Resolve<ISceneLoader>());
    // The level model was given the configuration asset before its Init.
    EXPECT_EQ(r.Resolve<LevelModel>()->gameConfig, r.gameConfig.get());
    EXPECT_EQ(r.Resolve<LevelModel>()->MaxLevel(), ShippedLevels());  // the shipped levels
    // Models and the loaders' views with a dispose operation are listed for the tear-down.
    EXPECT_GE(r.containers().front()->FindExtension<engine::di::EventCallingExtension>()->disposableCount(), 3u);
    // The screen line is for debugging.
    EXPECT_TRUE(engine::Log::Contains("GA.LogScreen( Main );", engine::LogLevel::Debug));
    EXPECT_FALSE(engine::Log::Contains("GA.LogScreen( Main );", engine::LogLevel::Info));
}

TEST_F(ContextMainTest, ModelsLoadInTableOrderAndWriteEveryValueBack) {
    // The wrapper notes each write and passes it on, as the reopened store below shows. Its scope
    // has to be open before Start(), because the writes under test happen during that call.
    NotingStore noting(settings.store());
    engine::SettingsStore::Scope scope(noting);
    Start();
    // Row 18 before row 20; each read value is written back through its setter.
    EXPECT_THAT(noting.writes, ElementsAre("maxOpenedLevel=1", "currentLevel=1", "lastLevelCompleted=0", "currentHints=2"));
    // The keys are looked up after a reopen, so a value has to survive that to count as written.
    settings.Reopen();
    for (const char* key : {"currentLevel", "maxOpenedLevel", "lastLevelCompleted", "currentHints"})
        EXPECT_TRUE(settings.store().HasKey(key)) << key;
    EXPECT_FALSE(settings.store().HasKey("sound"));  // a switch is applied only when its screen loads it
    EXPECT_FALSE(settings.store().HasKey("vibro"));
}

TEST_F(ContextMainTest, StoredProgressIsReadAndAStartedLevelBeyondTheOpenedOnesOpensIt) {
    // The stored pair disagrees: level 7 is current but only 5 are opened. Loading puts the 5 in
    // first and then sets 7 through the current level's setter, which raises the opened level to 7
    // and stores that too.
    settings.store().SetInt("currentLevel", 7);
    settings.store().SetInt("maxOpenedLevel", 5);
    settings.store().SetInt("lastLevelCompleted", 1);
    settings.store().SetInt("currentHints", 0);
    ContextMain& r = Start();
    LevelModel& level = *r.Resolve<LevelModel>();
    EXPECT_EQ(level.CurrentLevel(), 7);
    EXPECT_EQ(level.MaxOpenedLevel(), 7);
    EXPECT_EQ(level.LastLevelCompleted(), 1);
    EXPECT_EQ(settings.store().GetInt("maxOpenedLevel"), 7);
    EXPECT_EQ(r.Resolve<HintsModel>()->CurrentHints(), 0);  // a stored 0 stays 0
}

TEST_F(ContextMainTest, LevelSettersWriteAtOnceAndOnlyRaiseTheOpenedLevel) {
    ContextMain& r = Start();
    LevelModel& level = *r.Resolve<LevelModel>();
    // Each row puts the model at maxOpened and current, then sets the level to set. Going from 9
    // to 3 leaves 9 opened, going from 9 to 10 raises it to 10, setting 4 again changes nothing,
    // and going from 1 to 31 opens 31 in one step.
    const struct {
        int maxOpened, current, set;
        int wantMaxOpened;
    } cases[] = {{9, 9, 3, 9}, {9, 9, 10, 10}, {4, 4, 4, 4}, {1, 1, 31, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // This setter can also lower the value, which the rows rely on: the second one ends with
        // 10 opened and the third starts from 4.
        level.SetMaxOpenedLevel(c.maxOpened);
        level.SetCurrentLevel(c.current);
        level.SetCurrentLevel(c.set);  // above MaxLevel too: clamping is the callers' business
        EXPECT_EQ(level.CurrentLevel(), c.set);
        EXPECT_EQ(level.MaxOpenedLevel(), c.wantMaxOpened);
        // No save is asked for between the setter and the reopen, so the setters themselves have
        // to do the writing.
        settings.Reopen();
        EXPECT_EQ(settings.store().GetInt("currentLevel"), c.set);
        EXPECT_EQ(settings.store().GetInt("maxOpenedLevel"), c.wantMaxOpened);
    }
    level.SetMaxOpenedLevel(2);  // lowering it is accepted
    EXPECT_EQ(level.MaxOpenedLevel(), 2);
    level.SetLastLevelCompleted(1);
    EXPECT_EQ(settings.store().GetInt("lastLevelCompleted"), 1);
    // The number of levels is not a stored setting. The model takes it from the configuration
    // asset at the time of the call, so the 12 set below shows at once.
    EXPECT_FALSE(settings.store().HasKey("maxLevel"));
    r.gameConfig->maxLevel = 12;
    // EXPECT lets the test go on after a mismatch, so the next line still restores the asset. An
    // ASSERT would return first and leave 12 for later users of it.
    EXPECT_EQ(level.MaxLevel(), 12);
    r.gameConfig->maxLevel = ShippedLevels();  // back to the shipped value, the asset is shared
}

TEST_F(ContextMainTest, HintsStartAtTwoAndEveryChangeIsStored) {
    ContextMain& r = Start();
    HintsModel& hints = *r.Resolve<HintsModel>();
    EXPECT_EQ(hints.CurrentHints(), 2);
    hints.SetCurrentHints(5);
    settings.Reopen();
    EXPECT_EQ(settings.store().GetInt("currentHints"), 5);
}

TEST_F(ContextMainTest, TheTwoSwitchModelsAreBoundByIdentifierWithTheirOwnServices) {
    ContextMain& r = Start();
    SwitchModel* sound = r.Resolve<SwitchModel>("soundSwitcherModel");
    SwitchModel* vibro = r.Resolve<SwitchModel>("vibroSwitcherModel");
    // Resolve returns the base type, so the casts show which subclass each identifier leads to. If
    // the two bindings were swapped, both casts would give null.
    auto* s = dynamic_cast<SwitchSoundModel*>(sound);
    auto* v = dynamic_cast<SwitchVibroModel*>(vibro);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(s->audioSystem.get(), r.Resolve<IAudioSystem>());
    EXPECT_EQ(v->vibrationSystem, r.Resolve<IVibrationSystem>());
    EXPECT_THROW(r.Resolve<SwitchModel>(), engine::Error);  // only by identifier

    // This object is created after the scene has started, so it shows that late components are
    // served as well. The frame gives the before-first-frame hook its chance to run before the
    // fields are read.
    auto& user = engine::SceneObject::Create("Switches").AddComponent<SwitchUser>();
    e.RunFrames(1);
    EXPECT_EQ(user.soundModel, sound);
    EXPECT_EQ(user.vibroModel, vibro);
    // The sound model drives the scene's own audio system.
    sound->LoadCurrentStateValue();
    sound->StateChanged(false);
    EXPECT_TRUE(r.audioSystem->isMuted);
    // The fallback of -1 is neither on nor off, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(settings.store().GetInt("sound", -1), 0);
}

TEST_F(ContextMainTest, ALoaderAddedToTheMainSceneIsInjectedWithTheSceneLoadingView) {
    ContextMain& r = Start();
    auto& loader = engine::SceneObject::Create("Loader").AddComponent<Framework::Controllers::Loader::ControllerLoader>();
    e.RunFrames(1);
    ASSERT_EQ(loader.loadingView.get(), r.loaderView.get());
    // The main scene's loading view lists a fill and a percentage.
    r.loaderView->SetLoadingProgress(0.5f);
    engine::SceneObject& view = r.loaderView->gameObject();
    // One call has to update both children: a progress of 0.5 becomes the text "50%" and a fill
    // amount of 0.5.
    EXPECT_EQ(view.FindChild("Percent")->GetComponent<engine::Text>()->text, "50%");
    EXPECT_FLOAT_EQ(view.FindChild("Fill")->GetComponent<engine::Image>()->fillAmount(), 0.5f);
    // Shown as a state by the state manager, hidden again by itself.
    EXPECT_FALSE(view.activeSelf());
    r.Resolve<StateManager>()->LoadState(*r.loaderView);
    EXPECT_TRUE(view.activeSelf());
    r.loaderView->Unload();
    EXPECT_FALSE(view.activeSelf());
}

TEST_F(ContextMainTest, TheConfigurationAssetIsCheckedWhereItIsRead) {
    // This second engine has the fixture folder as its asset root, so the static Resources::Load
    // calls below read the test's own configurations instead of the game's.
    engine::Engine fixtures{engine::Engine::Options{.assets = TS_TEST_FIXTURES "/game"}};
    EXPECT_EQ(engine::Resources::Load<GameConfig>("Configs/Good")->maxLevel, 12);
    // Each row pairs an asset path with a piece of text that its error must contain. A substring
    // is enough, so a row quotes only the part that matters, while the Huge row also pins the
    // allowed range and the rejected value.
    const struct {
        const char* path;
        const char* says;
    } bad[] = {{"Configs/UnknownKey", "unknown key \"levels\""},
               {"Configs/Missing", "\"maxLevel\" is missing"},
               {"Configs/Text", "\"maxLevel\" must be a whole number"},
               {"Configs/Zero", "\"maxLevel\" must be a whole number"},
               {"Configs/Huge", "\"maxLevel\" must be a whole number of levels from 1 to 10000, got 2147483647"},
               {"Configs/Broken", "Configs/Broken.json"},
               {"Configs/Absent", "Configs/Absent.json"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.path);
        try {
            engine::Resources::Load<GameConfig>(c.path);
            // Reached only if the load returned, which no row may do. An exception of another type
            // is not caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& err) {
            EXPECT_THAT(err.what(), ::testing::HasSubstr(c.says));
            // Whatever is wrong, the message has to name the file, including the extension that
            // the asset path leaves out.
            EXPECT_THAT(err.what(), ::testing::HasSubstr(std::string(c.path) + ".json"));
        }
    }
}

}  // namespace
