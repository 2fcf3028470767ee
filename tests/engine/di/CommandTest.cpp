/*
 * Registers command classes with the dispatcher of a CommandExtension and checks when they are
 * made, how arguments reach them and which names find them. The order is: add the extension,
 * register, initialise the container, dispatch. Making and running leave lines in the Log() shared
 * by the tests, so a test that compares the log clears it first.
 */
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DiTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/di/CommandExtension.h"
#include "engine/di/Container.h"

using namespace ditest;
using engine::di::CommandDispatcher;
using engine::di::CommandExtension;
using engine::di::Container;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

TEST(Commands, TheDispatcherIsInjectableAsSoonAsTheExtensionIsAdded) {
    Container k;
    auto& ext = k.AddExtension<CommandExtension>();
    k.Bind<LevelMapItem>().AsSingle();
    // The item is shared and so made at its binding, before any Initialize; the dispatcher must
    // already be bound by then.
    EXPECT_EQ(k.Resolve<LevelMapItem>()->dispatcher, &ext.dispatcher());
    EXPECT_EQ(k.Resolve<CommandDispatcher>(), &ext.dispatcher());
}

TEST(Commands, OneInjectedInstancePerCommandIsMadeAtInitialisationAndRunsAtOnceWithTheArguments) {
    Log().clear();
    Container k;
    CommandDispatcher& d = k.AddExtension<CommandExtension>().dispatcher();
    // The command may be registered before the model is bound, because it is not made until
    // Initialize, as the two log checks show.
    d.Register<LoadLevelCommand>();
    k.Bind<LevelModel>().AsSingle();
    EXPECT_THAT(Log(), ElementsAre("make LevelModel", "init LevelModel"));
    k.Initialize();
    EXPECT_THAT(Log(), ElementsAre("make LevelModel", "init LevelModel", "make LoadLevelCommand"));

    d.Dispatch<LoadLevelCommand>({7});
    EXPECT_EQ(Log().back(), "execute LoadLevelCommand 7");  // synchronous: done when Dispatch returns
    EXPECT_EQ(k.Resolve<LevelModel>()->currentLevel, 7);
    // An argument that is already a std::any must arrive just like the bare int above.
    d.Dispatch<LoadLevelCommand>({std::any(8)});
    EXPECT_EQ(k.Resolve<LevelModel>()->currentLevel, 8);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "make LoadLevelCommand"), 1);
}

TEST(Commands, DispatchingAClassThatWasNeverRegisteredIsAnError) {
    Container k;
    CommandDispatcher& d = k.AddExtension<CommandExtension>().dispatcher();
    // Initialised first, so that the missing registration is what the dispatch fails on, not an
    // unfinished container.
    k.Initialize();
    try {
        d.Dispatch<NeverRegistered>({});
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("ditest::NeverRegistered was dispatched but never registered"));
    }
}

// Who asks names only the interface; the command behind it answers to its own class as well.
class IStartLevel : public engine::di::ICommand {};
// Needs an int as its first argument: at() throws on an empty list, and any_cast throws on any
// other type, even a long.
class StartLevel final : public IStartLevel {
  public:
    void Execute(const std::vector<std::any>& args) override {
        Log().push_back("start " + std::to_string(std::any_cast<int>(args.at(0))));
    }
};

TEST(Commands, ACommandRegisteredUnderItsInterfaceIsDispatchedThroughEither) {
    Log().clear();
    Container k;
    CommandDispatcher& d = k.AddExtension<CommandExtension>().dispatcher();
    // One registration makes both types valid keys, so 3 and 4 below both reach StartLevel.
    d.Register<IStartLevel, StartLevel>();
    k.Initialize();
    d.Dispatch<IStartLevel>({3});
    d.Dispatch<StartLevel>({4});
    EXPECT_THAT(Log(), ElementsAre("start 3", "start 4"));
    EXPECT_TRUE(d.IsRegistered<IStartLevel>());
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_THROW((d.Register<IStartLevel, StartLevel>()), engine::Error);
    // The class's own name was taken by the paired registration, so registering it alone is a
    // duplicate too.
    EXPECT_THROW(d.Register<StartLevel>(), engine::Error);
}

TEST(Commands, RegisteringTwiceIsAnError) {
    Container k;
    CommandDispatcher& d = k.AddExtension<CommandExtension>().dispatcher();
    d.Register<LoadLevelCommand>();
    // Refused at the call itself, without waiting for Initialize.
    EXPECT_THROW(d.Register<LoadLevelCommand>(), engine::Error);
}

}  // namespace
