// Pouring: how many drops, how often, where and how fast; the shared container and the pool.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "water_fixture.h"

namespace water_test {
namespace {

// One row of the table: the pipe's interval in seconds, the drops it holds, the frames to step,
// and the drops that must have left by then.
struct PourCase {
    float interval;
    int count;
    int frames;
    int expected;
};

TEST_F(WaterTest, PipePoursExactlyItsCountAtMostOneDropAFrame) {
    // At 60 frames a second 0.05 s is three frames, so the last row is stopped by its frames and
    // not by its count: 9 / 3 gives 3 of the 100 drops.
    const PourCase cases[] = {
        {0, 5, 20, 5},      // one every frame, then empty
        {0.01f, 8, 30, 8},  // shorter than a frame: still one a frame
        {0.05f, 4, 40, 4},  // one every third frame
        {0.05f, 100, 9, 3},
    };
    for (const PourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " count " << c.count);
        // The container outlives the pipe destroyed at the end of each row, so the drops of the
        // row before have to be sent back separately.
        Pipe::ClearWaters();
        Pipe* pipe = MakePipe(R"({"direction":2,"velocity":1,"spawnRadius":0.1,"vevedInterval":)" +
                              std::to_string(c.interval) + R"(,"vevedCount":)" +
                              std::to_string(c.count) + "}");
        // MakePipe has already stepped a frame. The count must be in place by now and still whole,
        // since a pipe pours nothing before Open.
        ASSERT_EQ(pipe->vevedCount, c.count);
        pipe->Open();
        int last = VevedDrop::Count();
        const int start = last;
        // Stepping frame by frame catches two drops leaving in one frame, which a total taken at
        // the end would hide.
        for (int f = 0; f < c.frames; ++f) {
            Engine::StepFrames(1);
            ASSERT_LE(VevedDrop::Count() - last, 1) << "frame " << f;
            last = VevedDrop::Count();
        }
        EXPECT_EQ(VevedDrop::Count() - start, c.expected);
        // The pipe counts down its own vevedCount as it pours, so the last row must leave 100 - 3
        // = 97.
        EXPECT_EQ(pipe->vevedCount, c.count - c.expected);
        GameObject::Destroy(pipe->gameObject());
    }
}

TEST_F(WaterTest, UnlimitedPipeNeverRunsOutAndEmptyPipeStaysSilent) {
    Pipe* forever = MakePipe(
        R"({"direction":2,"velocity":0,"spawnRadius":0,"vevedInterval":0,"vevedCount":-1})");
    // It stands at x = 3, so a drop from it would also fail the position check below, which
    // expects every drop at x = 0.
    Pipe* empty = MakePipe(
        R"({"direction":2,"velocity":0,"spawnRadius":0,"vevedInterval":0,"vevedCount":0})", {3, 0});
    forever->Open();
    empty->Open();
    // Sixty frames are one second. With interval 0 that makes 60 drops, one a frame.
    Engine::StepFrames(60);
    EXPECT_EQ(VevedDrop::Count(), 60);
    EXPECT_EQ(forever->vevedCount, -1);
    // The sound keeps its own pace apart from the drops: 1 s / 0.25 s is 4 plays for 60 drops.
    EXPECT_EQ(forever->audioSource->playCount(), 4) << "a pour sound every 0.25 s";
    EXPECT_EQ(empty->audioSource->playCount(), 0);
    for (GameObject* d : Pipe::VevedContainer()->children())
        EXPECT_EQ(d->position().x, 0) << "spawnRadius 0 pours at the mouth";

    // A closed pipe falls silent and pours nothing.
    forever->Close();
    // Left open, the pipe would pour 30 more drops in this half second and play its sound again.
    Engine::StepFrames(30);
    EXPECT_EQ(VevedDrop::Count(), 60);
    EXPECT_EQ(forever->audioSource->playCount(), 4);
}

TEST_F(WaterTest, DirectionGivesTheDropVelocityAndTheLook) {
    // Directions 0 to 3 are up, right, down and left. Opposite directions share one look, turned
    // by 180 degrees.
    struct Row {
        int direction;
        Vec2 velocity;
        const char* look;
        float lookRotation;
    } rows[] = {{0, {0, 4}, "pipeVertical", 180},
                {1, {4, 0}, "pipeHorizontal", 0},
                {2, {0, -4}, "pipeVertical", 0},
                {3, {-4, 0}, "pipeHorizontal", 180}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.direction);
        Pipe::ClearWaters();
        Pipe* pipe =
            MakePipe(R"({"direction":)" + std::to_string(r.direction) +
                         R"(,"velocity":4,"spawnRadius":0,"vevedInterval":1,"vevedCount":1})",
                     {1, 2});
        // The std::string is needed for the comparison, because == on two const char pointers
        // compares addresses and not text.
        const char* other =
            std::string(r.look) == "pipeVertical" ? "pipeHorizontal" : "pipeVertical";
        EXPECT_TRUE(pipe->gameObject()->Find(r.look)->activeSelf());
        EXPECT_FALSE(pipe->gameObject()->Find(other)->activeSelf());
        EXPECT_EQ(pipe->gameObject()->Find(r.look)->localRotation(), r.lookRotation);
        pipe->interval = 1;  // the drop leaves in the next frame, before any physics step
        pipe->Open();
        Engine::StepFrames(1);
        ASSERT_EQ(Pipe::VevedContainer()->childCount(), 1u);
        GameObject* drop = Pipe::VevedContainer()->child(0);
        Vec2 v = drop->GetComponent<Rigidbody>()->velocity();
        // Exact equality holds only because gravity has not acted yet. After a physics step v.y
        // would no longer be the pouring speed.
        EXPECT_EQ(v.x, r.velocity.x);
        EXPECT_EQ(v.y, r.velocity.y);
        EXPECT_EQ(drop->position().x, 1);
        EXPECT_EQ(drop->position().y, 2);
        GameObject::Destroy(pipe->gameObject());
    }
}

TEST_F(WaterTest, DataRoundTripsAndAbsentKeysReadAsZero) {
    Pipe::Data d = Pipe::ReadData(R"({"direction":3,"velocity":4.5})");
    EXPECT_EQ(d.direction, Pipe::Direction::Left);
    EXPECT_EQ(d.velocity, 4.5f);
    // An absent count makes an empty pipe and not an unlimited one, which needs an explicit -1.
    EXPECT_EQ(d.vevedCount, 0);
    d.spawnRadius = 0.1f;
    d.vevedCount = -1;
    const std::string text = Pipe::WriteData(d);
    std::vector<std::string> keys;
    // ordered_json keeps the keys in the order of the text. Plain nlohmann::json sorts them, so
    // the check of the written order would prove nothing.
    const auto json = nlohmann::ordered_json::parse(text);
    for (auto& [k, v] : json.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"direction", "velocity", "spawnRadius",
                                              "vevedInterval", "vevedCount"}));
    Pipe::Data back = Pipe::ReadData(text);
    // 0.1f has no exact binary form, so equality here means that the text carries enough digits to
    // give the same float back.
    EXPECT_EQ(back.spawnRadius, 0.1f);
    EXPECT_EQ(back.vevedCount, -1);
}

TEST_F(WaterTest, DropFromThePoolStartsAtRest) {
    GameObject* d = SpawnDrop({0, 0});
    auto* rb = d->GetComponent<Rigidbody>();
    // Gives the drop a motion worth clearing. A drop that was at rest when it went back would pass
    // the checks below without any reset.
    rb->SetVelocity({7, -3});
    rb->SetAngularVelocity(90);
    Engine::StepFrames(2);
    brisvel::Spawner::Instance()->UnSpawn(d);
    GameObject* again = SpawnDrop({0, 0});
    // The checks below read rb, taken from the first drop, so they mean something only if the
    // second spawn is that same object.
    ASSERT_EQ(again, d) << "the pool hands the same drop back";
    EXPECT_EQ(rb->velocity().x, 0);
    EXPECT_EQ(rb->velocity().y, 0);
    EXPECT_EQ(rb->angularVelocity(), 0);
}

TEST_F(WaterTest, SceneChangeReturnsEveryDropAndCountsNone) {
    Pipe* pipe = MakePipe(
        R"({"direction":2,"velocity":2,"spawnRadius":0.1,"vevedInterval":0,"vevedCount":20})");
    pipe->Open();
    Engine::StepFrames(30);
    ASSERT_EQ(VevedDrop::Count(), 20);
    GameObject* container = Pipe::VevedContainer();
    // The drops hang in "Main" while the fixture puts their spawner in "Game", so they have to go
    // back to the pool before "Game" is unloaded.
    EXPECT_EQ(container->scene(), SceneManager::GetScene("Main")) << "outlives \"Game\"";

    // What every scene change does: empty the container, then reload the level scene.
    Pipe::ClearWaters();
    EXPECT_EQ(VevedDrop::Count(), 0);
    EXPECT_EQ(container->childCount(), 0u);
    EXPECT_TRUE(brisvel::Spawner::Instance()->ActiveObjects().empty());
    // All 20 drops lie idle in the bin, so clearing returned them and destroyed none.
    EXPECT_EQ(brisvel::Spawner::Instance()->FindPool(VevedDrop::kPoolId)->Bin().size(), 20u);
    SceneManager::UnloadScene("Game");
    SceneManager::LoadScene("Game");
    Engine::StepFrames(2);
    EXPECT_EQ(VevedDrop::Count(), 0);
    EXPECT_EQ(Pipe::VevedContainer(), container);
}

TEST_F(WaterTest, DrainReturnsDropsUnlessSwitchedOff) {
    auto* drain =
        Make(veved::VevedDestroyer::kTemplate, {0, -3})->GetComponent<veved::VevedDestroyer>();
    SpawnDrop({0, -1});
    // Ninety frames are a second and a half. The second half of the test shows a free drop falling
    // past -10 in that time, so it surely reaches the drain at -3.
    Engine::StepFrames(90);
    EXPECT_EQ(VevedDrop::Count(), 0);
    EXPECT_EQ(brisvel::Spawner::Instance()->ActiveObjects().size(), 0u);

    drain->SetEnabled(false);
    SpawnDrop({0, -1});
    Engine::StepFrames(90);
    EXPECT_EQ(VevedDrop::Count(), 1);
    EXPECT_LT(Pipe::VevedContainer()->child(0)->position().y, -10) << "fell through";
}

}  // namespace
}  // namespace water_test
