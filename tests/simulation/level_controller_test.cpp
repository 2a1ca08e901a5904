/*
 * Takes a level through its life with a recording flow and checks the order of the calls it gets,
 * the single start of the simulation and the single outcome. Most level tests hand a flow to
 * Initialize, feed a text to Deserialize, then call StartSimulation and step frames so that the
 * flow is asked for its state. The fixture owns the level pointer and the list of calls. The last
 * two tests need no scene: they check how a level list numbers, trims, restores and loads its
 * names.
 */
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "level_fixture.h"
#include "simulation/level_list.h"

namespace {

using namespace level_test;
using State = veved::flows::BaseFlow::State;

// Two triples of kind, transform and JSON; the transform is x, y, angle and two scales, so the
// ball starts at height 2.
const char* const kTwoItems = "Ball1|0 2 0 1 1|{}|Metadata|0 0 0 1 1|{\"ink\":4}";

TEST_F(LevelTest, TellsTheFlowAboutTheLevelInOrder) {
    // Ownership goes to Initialize on the next line; the raw pointer serves for the identity check
    // below, while the level is still loaded.
    auto* flow = new RecordingFlow(&calls);
    level->Initialize(std::unique_ptr<RecordingFlow>(flow));
    level->Deserialize(kTwoItems, "t");
    level->Ready();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"OnInitialized", "OnItemSpawned Ball1",
                                        "OnItemSpawned Metadata", "OnDeserialized", "OnReady"}));
    EXPECT_EQ(level->Flow(), flow);
    EXPECT_EQ(level->ThumbnailPrefix(), "thumbs_");
    engine::SceneManager::UnloadScene("Game");
    engine::Engine::StepFrames(1);
    EXPECT_EQ(calls.back(), "OnDestroyed");
}

TEST_F(LevelTest, StartsTheSimulationOnce) {
    level->Initialize(std::make_unique<RecordingFlow>(&calls));
    int started = 0;
    veved::LevelController::onLevelStarted = [&] { ++started; };
    level->Deserialize(kTwoItems, "t");
    engine::Engine::StepFrames(30);
    EXPECT_FLOAT_EQ(level->SimulationTime(), 0);
    // A kinematic body ignores gravity, so the ball holds its place until StartSimulation releases
    // it.
    auto* sleep = level->SleepStarts().at(0).Get();
    ASSERT_TRUE(sleep->rb()->isKinematic());

    level->StartSimulation();
    EXPECT_TRUE(level->IsSimulated());
    EXPECT_FALSE(sleep->rb()->isKinematic());
    engine::Engine::StepFrames(30);
    sleep->rb()->SetKinematic(true);  // a second start must not wake it again
    level->StartSimulation();
    EXPECT_TRUE(sleep->rb()->isKinematic());
    // 30 frames at 60 a second make 0.5 s; had the second start reset the timer, this would read
    // 0.
    EXPECT_NEAR(level->SimulationTime(), 0.5f, 1e-4f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnSimulationStarted"), 1);

    level->ResetSimulationTimer();
    EXPECT_FLOAT_EQ(level->SimulationTime(), 0);
}

TEST_F(LevelTest, RaisesTheOutcomeOnceAndAsksNoMore) {
    for (State outcome : {State::Completed, State::Failed}) {
        SCOPED_TRACE(int(outcome));
        // SetUp runs once per test, so the second outcome needs its own reset and scene.
        engine::Engine::Reset();
        level = veved::MakeLevelScene();
        auto* flow = new RecordingFlow(&calls);
        // The outcome comes on the very frame the simulation starts; a later answer differs.
        flow->answers = {outcome, outcome == State::Completed ? State::Failed : State::Completed};
        level->Initialize(std::unique_ptr<RecordingFlow>(flow));
        level->Deserialize(kTwoItems, "t");
        int completed = 0, failed = 0;
        level->onCompleted += [&] {
            ++completed;
            EXPECT_FALSE(level->IsFinished());  // raised before the level is marked finished
        };
        level->onFailed += [&] { ++failed; };
        engine::Engine::StepFrames(5);
        EXPECT_EQ(flow->updates, 0u);  // nothing is asked before the start
        level->StartSimulation();
        engine::Engine::StepFrames(10);
        // Ten frames ran but the flow was asked once. A second question would get the opposite
        // answer and could raise the other event too.
        EXPECT_EQ(flow->updates, 1u);
        EXPECT_TRUE(level->IsFinished());
        EXPECT_EQ(completed, outcome == State::Completed ? 1 : 0);
        EXPECT_EQ(failed, outcome == State::Failed ? 1 : 0);
    }
}

// Initialize is left out on purpose here: Ready, the start and the updates must all cope with
// having no flow.
TEST_F(LevelTest, WithoutAFlowTheLevelNeverEnds) {
    level->Deserialize(kTwoItems, "t");
    level->Ready();
    level->StartSimulation();
    engine::Engine::StepFrames(10);
    EXPECT_FALSE(level->IsFinished());
    EXPECT_EQ(level->ThumbnailPrefix(), "");
}

TEST_F(LevelTest, TheLastMetadataWins) {
    level->Deserialize(
        "Metadata|0 0 0 1 1|{\"ink\":1}|Ball1|0 0 0 1 1|{}|Metadata|0 0 0 1 1|{\"ink\":2}", "t");
    ASSERT_NE(level->Metadata(), nullptr);
    EXPECT_FLOAT_EQ(level->Metadata()->data.ink, 2);
}

TEST(LevelList, NamesLevelsTrimsAndReverts) {
    veved::LevelList list("Test", {"a", "b", "c", "d"});
    list.Init();
    // Level numbers start at 1 and stop at the last name: 4 + 5 = 9 still gives "d", while 0 gives
    // an empty name.
    EXPECT_EQ(list.GetLevelName(1), "a");
    EXPECT_EQ(list.GetLevelName(list.LevelCount() + 5), "d");
    // Unknown names are ignored and case counts, so "A" does not remove "a".
    list.RemoveLevelsByNames({"x", "A"});
    EXPECT_EQ(list.levelNames, (std::vector<std::string>{"a", "b", "c", "d"}));
    list.RemoveLevelsByNames({"b"});
    list.RemoveLevelsByNames({"d", "a"});
    EXPECT_EQ(list.levelNames, (std::vector<std::string>{"c"}));
    // If this call saved the list again, it would save just "c", and RevertLevel could not bring
    // the others back.
    list.Init();  // once only: the first list is kept
    list.RevertLevel();
    EXPECT_EQ(list.levelNames, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(list.GetLevelName(0), "");
}

TEST(LevelList, LoadsTextsFromItsClassFolder) {
    veved::LevelList list("Test", {"AllKinds", "Missing"});
    auto text = list.LoadLevel(1);
    ASSERT_TRUE(text);
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    EXPECT_EQ(text->rfind("Ball1|", 0), 0u);
    EXPECT_FALSE(list.LoadLevel(2));
    EXPECT_FALSE(list.LoadLevelPreview(1));
}

}  // namespace
