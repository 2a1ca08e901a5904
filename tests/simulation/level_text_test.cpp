/*
 * Checks the level text format in both directions: how a text is split into triples and turned
 * into items, and how Serialize writes them back. Most tests feed a text to Deserialize and then
 * look at the items under the level, its metadata or the error log. Tests that read several texts
 * reset the engine and make a new scene in between, so nothing from one reading reaches the next.
 * Good texts must log no error, while a broken item costs one error line and leaves its neighbours
 * in place.
 */
#include <clocale>

#include "level_fixture.h"
#include "platform/culture.h"
#include "simulation/items/metadata.h"
#include "simulation/items/shapes.h"
#include "simulation/level_text.h"

namespace {

using namespace level_test;
using veved::items::Metadata;

// The label goes into the failure trace; names holds the expected items in text order.
struct TextCase {
    const char* what;
    std::string text;
    std::vector<std::string> names;
};

TEST_F(LevelTest, ReadsTheTriplesOfALevelText) {
    const std::string ball = "Ball1|1 2 0 1 1|{\"customData\":\"\"}";
    const std::string board = "BoardStatic|0 -3 0 1 1|{\"size\":{\"x\":2,\"y\":0.4}}";
    // A triple needs its third field to exist, though it may be empty: "BallStatic1|0 0 0 1 1|"
    // has one and spawns, while "Ball2|0 0 0 1 1" ends after two fields and is dropped.
    const std::vector<TextCase> cases = {
        {"two triples and a trailing empty field",
         ball + "|" + board + "|",
         {"Ball1", "BoardStatic"}},
        {"a trailing kind and transform", ball + "|Ball2|0 0 0 1 1", {"Ball1"}},
        {"an empty text", "", {}},
        {"a kind alone", "Ball1", {}},
        {"empty data on a static shape", "BallStatic1|0 0 0 1 1|", {"BallStatic1"}},
        {"pieces after the fifth", "BallStatic1|0 0 0 1 1 7 junk|", {"BallStatic1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        level = veved::MakeLevelScene();
        level->Deserialize(c.text, "Test/Case");
        EXPECT_EQ(Names(), c.names);
        // Leftover fields at the end are dropped silently; they do not count as a broken item.
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);
    }
}

TEST_F(LevelTest, PlacesItemsFromTheTransformLine) {
    // The second item covers the other number forms: -1e0 is -1 and +2.5E-1 is 0.25.
    level->Deserialize("Ball1|1.5 -2 45 0.5 2|{}|BallStatic1|-1e0 +2.5E-1 -90 1 1|", "t");
    auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    engine::GameObject* a = items[0]->gameObject();
    EXPECT_FLOAT_EQ(a->position().x, 1.5f);
    EXPECT_FLOAT_EQ(a->position().y, -2);
    EXPECT_FLOAT_EQ(a->rotation(), 45);
    EXPECT_EQ(a->localScale(), (engine::Vec2{0.5f, 2}));
    EXPECT_EQ(a->parent(), level->gameObject());
    engine::GameObject* b = items[1]->gameObject();
    EXPECT_EQ(b->position(), (engine::Vec2{-1, 0.25f}));
    // The angle goes in as -90 and is written as -90 + 360 = 270.
    EXPECT_EQ(items[1]->SerializeTransform(), "-1 0.25 270 1 1");
}

TEST_F(LevelTest, ReadsTheSameNumbersUnderACommaDecimalLocale) {
    platform::Culture::SetDevice("de_DE.UTF-8");
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned.
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be absent; the device culture still is
    // A parser bound to the locale would expect a comma and stop at the dot, reading 1.5 as 1.
    level->Deserialize("BallStatic1|1.5 -2 45 1 1|", "t");
    // Both settings are process-wide, so they are restored before the first assertion that could
    // leave the test early.
    std::setlocale(LC_NUMERIC, saved.c_str());
    platform::Culture::SetDevice("C");
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0]->gameObject()->position(), (engine::Vec2{1.5f, -2}));
    EXPECT_EQ(Items()[0]->SerializeTransform(), "1.5 -2 45 1 1");
}

TEST_F(LevelTest, WritesAnglesIntoZeroTo360) {
    // The range includes 0 and excludes 360: 725 - 720 = 5. The hard case is -1e-6, because adding
    // 360 rounds to exactly 360 in a float, which must still come out as "0".
    const std::pair<float, const char*> cases[] = {{-90, "270"}, {360, "0"},    {725, "5"},
                                                   {-0.0f, "0"}, {-1e-6f, "0"}, {359.5f, "359.5"}};
    for (auto [angle, written] : cases) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(platform::Invariant::ToString(veved::level_text::NormalizeAngle(angle)), written);
    }
}

TEST_F(LevelTest, MetadataWithoutHintsOrInk) {
    // Each row pairs a JSON text with the expected ink and number of hints; a missing key gives 0
    // ink or no hints.
    const std::pair<const char*, std::pair<float, size_t>> cases[] = {
        {"{\"ink\":7.5}", {7.5f, 0}},
        {"{\"hints\":[{\"position\":{\"x\":1,\"y\":2,\"z\":0},\"rotation\":30,\"points\":"
         "[{\"x\":0,\"y\":0},{\"x\":1,\"y\":0}]}]}",
         {0, 1}},
        {"{}", {0, 0}},
    };
    for (auto& [json, want] : cases) {
        SCOPED_TRACE(json);
        engine::Engine::Reset();
        level = veved::MakeLevelScene();
        level->Deserialize(std::string("Metadata|0 0 0 1 1|") + json, "t");
        ASSERT_NE(level->Metadata(), nullptr);
        EXPECT_FLOAT_EQ(level->Metadata()->data.ink, want.first);
        EXPECT_EQ(level->Metadata()->data.hints.size(), want.second);
    }
}

TEST_F(LevelTest, AHintKeepsItsPoseAndPoints) {
    level->Deserialize(
        "Metadata|0 0 0 1 1|{\"ink\":3,\"hints\":[{\"position\":{\"x\":1,\"y\":2,\"z\":0},"
        "\"rotation\":30,\"points\":[{\"x\":0,\"y\":0},{\"x\":1.5,\"y\":-0.5}]}]}",
        "t");
    const Metadata::Hint& h = level->Metadata()->data.hints.at(0);
    EXPECT_EQ(h.position, (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(h.rotation, 30);
    ASSERT_EQ(h.points.size(), 2u);
    EXPECT_EQ(h.points[1], (engine::Vec2{1.5f, -0.5f}));
    // The output must equal the input character for character, which also fixes the order of the
    // keys and the form of the numbers.
    EXPECT_EQ(level->Metadata()->Serialize(),
              "{\"ink\":3,\"hints\":[{\"position\":{\"x\":1,\"y\":2,\"z\":0},"
              "\"rotation\":30,\"points\":[{\"x\":0,\"y\":0},{\"x\":1.5,\"y\":-0.5}]}]}");
}

TEST_F(LevelTest, ReadingTheSameTextTwiceGivesTheSameLevel) {
    const std::string text = Asset("Levels/Test/AllKinds");
    // Covers names, order and transforms but not the JSON data of the items.
    auto snapshot = [&] {
        std::vector<std::string> out;
        for (auto* i : Items())
            out.push_back(i->gameObject()->name + " " + i->SerializeTransform());
        return out;
    };
    level->Deserialize(text, "Test/AllKinds");
    auto first = snapshot();
    engine::Engine::Reset();
    level = veved::MakeLevelScene();
    level->Deserialize(text, "Test/AllKinds");
    EXPECT_EQ(snapshot(), first);
    // Two empty snapshots would also be equal, so the count proves that the level was really read.
    // It changes whenever an item is added to or taken from the asset.
    EXPECT_EQ(first.size(), 59u);
}

TEST_F(LevelTest, AWrittenLevelReadsBackToTheSameText) {
    const std::string text = Asset("Levels/Test/AllKinds");
    level->Deserialize(text, "Test/AllKinds");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);
    // Every kind of the templates is in the level.
    std::vector<std::string> names = Names();
    // A newly registered kind fails here until the AllKinds text holds an item of it, which keeps
    // the round trip below complete.
    for (const auto& kind : veved::ItemTemplateKinds())
        EXPECT_NE(std::find(names.begin(), names.end(), kind), names.end()) << kind;
    // Written after the items woke and sized themselves.
    engine::Engine::StepFrames(1);
    const std::string written = level->Serialize();
    // The asset has to be stored exactly as the writer puts it, for example with 270 rather than
    // -90, or this fails even though the level reads well.
    EXPECT_EQ(written, text);
    engine::Engine::Reset();
    level = veved::MakeLevelScene();
    level->Deserialize(written, "again");
    EXPECT_EQ(level->Serialize(), written);
}

TEST_F(LevelTest, ABrokenItemIsReportedAndLeftOut) {
    const std::string good = "BallStatic1|0 0 0 1 1|";
    // Each text must have exactly three fields, or the good item after it would be read out of
    // step. The double space gives an empty piece, and 1e40 is refused because it does not fit a
    // float. An empty reason matches every message, so that row checks just that an error is
    // logged.
    const std::pair<std::string, const char*> cases[] = {
        {"Ball1|1 2 3|{}", "fewer than 5 numbers"},
        {"Ball1|1 x 0 1 1|{}", "\"x\" is not a number"},
        {"Ball1|1  0 0 1 1|{}", "\"\" is not a number"},
        {"Ball1|nan 0 0 1 1|{}", "is not a number"},
        {"Ball1|0 Infinity 0 1 1|{}", "is not a number"},
        {"Ball1|0 0 1e40 1 1|{}", "is not a number"},
        {"Nope|0 0 0 1 1|", "no template \"Items/Nope\""},
        {"|0 0 0 1 1|", "no template"},
        {"Ball1|0 0 0 1 1|{bad", "not valid JSON"},
        {"Metadata|0 0 0 1 1|[1]", "not a JSON object"},
        {"Metadata|0 0 0 1 1|", "not valid JSON"},
        {"Metadata|0 0 0 1 1|{\"ink\":\"x\"}", "\"ink\" is not a number"},
        {"Metadata|0 0 0 1 1|{\"hints\":[{\"points\":[3]}]}", "point is not an object"},
        {"Board|0 0 0 1 1|{\"size\":{\"x\":1e999,\"y\":1}}", ""},
        {"Ball1|0 0 0 1 1|{\"customData\":5}", "\"customData\" is not a string"},
    };
    for (const auto& [bad, reason] : cases) {
        SCOPED_TRACE(bad);
        engine::Engine::Reset();
        engine::Log::Clear();
        level = veved::MakeLevelScene();
        // The good text ends in a bar, which makes its data field empty; the added bar then starts
        // the next triple.
        level->Deserialize(good + "|" + bad + "|" + good, "Test/Broken");
        EXPECT_EQ(Names(), (std::vector<std::string>{"BallStatic1", "BallStatic1"}));
        EXPECT_EQ(level->Metadata(), nullptr);
        // This stops the test when nothing was logged, since taking the last line of an empty log
        // would be invalid.
        ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 1u);
        const std::string& line = engine::Log::Lines().back().text;
        // Items are counted from 1, so the broken one in the middle is item 2.
        EXPECT_NE(line.find("Level \"Test/Broken\": item 2"), std::string::npos) << line;
        EXPECT_NE(line.find(reason), std::string::npos) << line;
        // The broken object is gone by the end of the frame, body and all.
        engine::Engine::StepFrames(1);
        // Names() already left the broken item out above; counting children also shows that no
        // bare object stays under the level.
        EXPECT_EQ(level->gameObject()->childCount(), 2u);
    }
}

TEST_F(LevelTest, TheWriterRefusesATextHoldingTheSeparator) {
    level->Deserialize("Ball1|0 0 0 1 1|{\"customData\":\"a|b\"}", "t");
    // Read as "a" then a stray field: the JSON is cut, so nothing was spawned.
    EXPECT_TRUE(Items().empty());
    level->Deserialize("Ball1|0 0 0 1 1|{}", "t");
    ASSERT_EQ(Items().size(), 1u);
    // The bar is put straight into the data in memory, because the format has no escape that would
    // bring it in through a text.
    dynamic_cast<veved::items::CustomDataShape*>(Items()[0])->data.customData = "left|right";
    // Throwing keeps the writer from producing a text that would be cut in the wrong place when
    // read back.
    EXPECT_THROW(level->Serialize(), veved::LevelFormatError);
}

}  // namespace
