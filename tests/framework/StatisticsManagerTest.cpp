/*
 * Checks that the statistics manager logs a screen line with the scene's name for loads made while
 * it exists, and one line per event. The manager lives in the Stats scene, so loading that scene
 * is what starts the logging. It then outlives single loads, and a second copy of the scene must
 * not double the lines. Results are read by counting exact log texts.
 */
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/Managers/Statistics/StatisticsManager.h"
#include "framework/Utility/SceneSearch.h"
#include "tests/framework/FrameworkFixture.h"

using engine::LoadSceneMode;
using engine::SceneManager;
using Framework::Managers::Statistics::StatisticsManager;

namespace {

struct StatisticsManagerTest : FrameworkFixture {};

TEST_F(StatisticsManagerTest, EveryLoadAfterInitLogsOneScreenLine) {
    SceneManager::Get().LoadNow("Empty", LoadSceneMode::Single);  // before Init: not logged
    SceneManager::Get().LoadNow("Stats", LoadSceneMode::Additive);
    EXPECT_EQ(engine::Log::Count("GA.LogScreen( Empty );"), 0);
    EXPECT_EQ(engine::Log::Count("GA.LogScreen( Stats );"), 1);  // its own scene comes after its Init
    SceneManager::Get().LoadNow("Level", LoadSceneMode::Additive);
    EXPECT_EQ(engine::Log::Count("GA.LogScreen( Level );"), 1);
    SceneManager::LoadScene("Level", LoadSceneMode::Single);  // single loads too; the manager survives them
    EXPECT_EQ(engine::Log::Count("GA.LogScreen( Level );"), 2);
}

TEST_F(StatisticsManagerTest, ASecondManagerInALaterSceneIsRemovedAndDoesNotLogTwice) {
    SceneManager::Get().LoadNow("Stats", LoadSceneMode::Single);
    SceneManager::Get().LoadNow("Stats", LoadSceneMode::Additive);
    EXPECT_EQ(engine::Log::Count("GA.LogScreen( Stats );"), 2);  // one line per load
    // The surplus manager is gone only after a frame has run, so the managers are counted after
    // one.
    e.Frame(1.0 / 60);
    EXPECT_EQ(Framework::Utility::SceneSearch::FindObjectsOfType<StatisticsManager>().size(), 1u);
    SceneManager::Get().LoadNow("Level", LoadSceneMode::Additive);
    EXPECT_EQ(engine::Log::Count("GA.LogScreen( Level );"), 1);
}

TEST_F(StatisticsManagerTest, LogEventWritesOneLine) {
    StatisticsManager::LogEvent("ui", "click", "play", 3);
    // This lies below the 32-bit minimum of -2147483648, so the value has to travel as 64 bits to
    // be printed whole.
    StatisticsManager::LogEvent("ads", "reward", "skip", -9000000000);
    EXPECT_EQ(engine::Log::Count("GA.LogEvent( ui, click, play, 3 );"), 1);
    EXPECT_EQ(engine::Log::Count("GA.LogEvent( ads, reward, skip, -9000000000 );"), 1);
}

TEST_F(StatisticsManagerTest, ADestroyedManagerStopsLogging) {
    SceneManager::Get().LoadNow("Stats", LoadSceneMode::Single);
    engine::Destroy(StatisticsManager::instance()->gameObject());
    // The frame lets the destruction complete before the next load, which must then find no
    // manager listening.
    e.Frame(1.0 / 60);
    SceneManager::Get().LoadNow("Level", LoadSceneMode::Additive);
    EXPECT_EQ(engine::Log::Count("GA.LogScreen( Level );"), 0);
}

}  // namespace
