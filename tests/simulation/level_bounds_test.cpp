// Level texts beyond what the game can build or simulate: each row a bad input and the one
// error line it must give, with the rest of the level still built.
#include <string>
#include <vector>

#include "level_fixture.h"
#include "simulation/items/metadata.h"
#include "simulation/level_text.h"
#include "simulation/water_templates.h"

namespace {

using namespace level_test;
using veved::level_text::kMaxItems;
using veved::level_text::kMaxTextBytes;

struct BadItem {
    std::string item;  // one triple
    std::string line;  // the whole error line; empty: it must build without a word
};

// The closing bar leaves an empty data field. With the bar that Check adds, the item under test
// begins at field 4, as its error line says.
const std::string kGood = "BallStatic1|0 0 0 1 1|";

class LevelBoundsTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // A static local runs its initializer once however many tests there are. The registration
        // outlasts the Engine::Reset calls in Check, so once is enough.
        static const bool water = (veved::RegisterWaterTemplates(), true);
        (void)water;
    }
    // The item between two good ones: a bad one is left out with its line; a good one is built.
    void Check(const std::vector<BadItem>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(veved::level_text::Shown(c.item, 100));
            // Each row gets a fresh scene and an empty log, so the item and error counts below
            // belong to this row alone.
            engine::Engine::Reset();
            engine::Log::Clear();
            level = veved::MakeLevelScene();
            level->Deserialize(kGood + "|" + c.item + "|" + kGood, "Test/Bounds");
            engine::Engine::StepFrames(3);  // woken, sized and stepped
            if (c.line.empty()) {
                EXPECT_EQ(Items().size(), 3u);
                // An empty text matches every error. The message after it is evaluated only on
                // failure, when the log holds a line, so back() is not called on an empty log.
                EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u)
                    << engine::Log::Lines().back().text;
                continue;
            }
            // Both neighbours must be there: a bad item costs only itself, and reading goes on at
            // the right field after it.
            EXPECT_EQ(Names(), (std::vector<std::string>{"BallStatic1", "BallStatic1"}));
            // Exactly one error, so a refused item is not reported a second time by a later stage
            // that stumbles over it.
            ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 1u);
            EXPECT_EQ(engine::Log::Lines().back().text, c.line);
        }
    }
};

// Items and fields count from 1. The first good item takes fields 1 to 3, so the second item
// starts at field 4.
std::string Skipped(const std::string& kind, const std::string& why) {
    return "Level \"Test/Bounds\": item 2 (" + kind + ", field 4) skipped: " + why;
}

TEST_F(LevelBoundsTest, NumbersBeyondWhatTheGameCanSimulateAreRefused) {
    const std::string capsule = "Capsule1|3 7 0 1 1|";
    // The huge numbers still parse; even 3e38 is below the largest float, about 3.4e38. A range
    // check has to refuse them, not the number reader. The limits themselves are allowed: length
    // 100 builds, and so does a star at -1000, 1000, -3600, -100 and 100. With several bad numbers
    // the first one is named: both scales of the ellipse are 1e37, and the line speaks of scale x.
    Check({
        {capsule + "{\"length\":2000}",
         Skipped("Capsule1", "\"length\" 2000 is outside [-100, 100]")},
        {capsule + "{\"length\":100}", ""},
        {"Board|0 0 0 1e10 1|{\"size\":{\"x\":3,\"y\":0.3}}",
         Skipped("Board", "transform line \"0 0 0 1e10 1\": scale x 1e+10 is outside [-100, 100]")},
        {"Shape5|0 0 0 1 -1e20|{}",
         Skipped("Shape5",
                 "transform line \"0 0 0 1 -1e20\": scale y -1e+20 is outside [-100, 100]")},
        {"Ellipse1|0 0 0 1e37 1e37|{}",
         Skipped("Ellipse1",
                 "transform line \"0 0 0 1e37 1e37\": scale x 1e+37 is outside [-100, 100]")},
        {"BoardStatic|3e38 0 0 1 1|{\"size\":{\"x\":1,\"y\":1}}",
         Skipped("BoardStatic",
                 "transform line \"3e38 0 0 1 1\": x 3e+38 is outside [-1000, 1000]")},
        {"TriangleStatic1|0 -3e38 0 1 1|",
         Skipped("TriangleStatic1",
                 "transform line \"0 -3e38 0 1 1\": y -3e+38 is outside [-1000, 1000]")},
        {"Star1|0 0 1e30 1 1|{}",
         Skipped("Star1", "transform line \"0 0 1e30 1 1\": angle 1e+30 is outside [-3600, 3600]")},
        {"Star1|-1000 1000 -3600 -100 100|{}", ""},
        {"Board|0 0 0 1 1|{\"size\":{\"x\":1e10,\"y\":0.3}}",
         Skipped("Board", "\"size.x\" 1e+10 is outside [-100, 100]")},
        {"PinBoard1|0 0 0 1 "
         "1|{\"mass\":1e20,\"size\":{\"x\":2,\"y\":0.3},\"pivot\":{\"x\":0,\"y\":0}}",
         Skipped("PinBoard1", "\"mass\" 1e+20 is outside [-1000, 1000]")},
        {"PinShape3|0 0 0 1 1|{\"mass\":1.5,\"pivot\":{\"x\":0,\"y\":-5000}}",
         Skipped("PinShape3", "\"pivot.y\" -5000 is outside [-100, 100]")},
        {"Pipe|0 0 0 1 1|{\"direction\":2,\"velocity\":1e30,\"spawnRadius\":0.08,"
         "\"vevedInterval\":0.03,\"vevedCount\":10}",
         Skipped("Pipe", "\"velocity\" 1e+30 is outside [-100, 100]")},
        {"Pipe|0 0 0 1 1|{\"direction\":2,\"velocity\":1,\"spawnRadius\":1e9,"
         "\"vevedInterval\":0.03,\"vevedCount\":10}",
         Skipped("Pipe", "\"spawnRadius\" 1e+09 is outside [-100, 100]")},
        {"Pipe|0 0 0 1 1|{\"direction\":2,\"velocity\":1,\"vevedCount\":99999999999}",
         Skipped("Pipe", "\"vevedCount\" 99999999999 is outside [-2147483648, 2147483647]")},
        {"Metadata|0 0 0 1 1|{\"ink\":1e30}",
         Skipped("Metadata", "\"ink\" 1e+30 is outside [-10000, 10000]")},
        {"Metadata|0 0 0 1 1|{\"ink\":0}", ""},  // no budget
        {"Metadata|0 0 0 1 1|{\"ink\":3,\"hints\":[{\"position\":{\"x\":1,\"y\":-3e38,\"z\":0},"
         "\"points\":[]}]}",
         Skipped("Metadata", "\"position.y\" -3e+38 is outside [-10000, 10000]")},
        {"Metadata|0 0 0 1 1|{\"hints\":[{\"points\":[{\"x\":0,\"y\":0},{\"x\":1e20,\"y\":0}]}]}",
         Skipped("Metadata", "\"x\" 1e+20 is outside [-10000, 10000]")},
    });
}

// Builds an object of n distinct keys: Keys(2) is {"k0":0,"k1":0} and Keys(0) is {}. No item reads
// such names, so 64 of them do no harm.
std::string Keys(size_t n) {
    std::string o = "{";
    for (size_t i = 0; i < n; ++i) o += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return o + "}";
}

TEST_F(LevelBoundsTest, ItemDataHoldsABoundedNumberOfKeys) {
    // Read key by key, an object of many keys would take quadratic time; it is refused at the
    // first key past the bound, however long it goes on.
    const std::string tooMany = "item data has an object of more than 64 keys";
    // The bound holds for each object on its own, at any depth: 65 keys are refused at the top,
    // inside "size" and inside a hint's points. Three points of 60 keys make 180 in all and still
    // pass.
    Check({
        {"Ball1|0 0 0 1 1|" + Keys(64), ""},
        {"Ball1|0 0 0 1 1|" + Keys(65), Skipped("Ball1", tooMany)},
        {"Ball1|0 0 0 1 1|" + Keys(20000), Skipped("Ball1", tooMany)},
        {"Board|0 0 0 1 1|{\"size\":" + Keys(65) + "}", Skipped("Board", tooMany)},
        {"Metadata|0 0 0 1 1|{\"hints\":[{\"points\":[" + Keys(2) + "," + Keys(65) + "]}]}",
         Skipped("Metadata", tooMany)},
        // Many keys across objects are not one long object.
        {"Metadata|0 0 0 1 1|{\"hints\":[" + std::string(200, ' ') + "{\"points\":[" + Keys(60) +
             "," + Keys(60) + "," + Keys(60) + "]}]}",
         ""},
    });
}

// Bars go only between the items, none at the end. Items with empty data already end in a bar, so
// two bars meet at each join.
std::string Many(const std::string& item, size_t n) {
    std::string t;
    for (size_t i = 0; i < n; ++i) t += (i ? "|" : "") + item;
    return t;
}

TEST_F(LevelBoundsTest, ALevelHoldsABoundedTextItemsShapesAndPipes) {
    // A label adds no shape, so 250 of them reach the item limit without meeting the limit of 200
    // shapes first.
    const std::string label = "Label|0 0 0 1 1|";
    const std::string ball = "BallStatic1|0 0 0 1 1|";  // one shape
    // Glasses are skipped whole: 22 of them make 198 shapes and the 23rd would make 207. It starts
    // at field 22 * 3 + 1 = 67.
    const std::string glass = "Glass|0 0 0 1 1|{}";     // nine
    const std::string pipe = "Pipe|0 4 0 1 1|{\"direction\":2,\"velocity\":1,\"vevedCount\":-1}";
    const std::string board = "Board|0 0 0 1 1|{\"size\":{\"x\":3,\"y\":0.3}}";
    struct Case {
        const char* what;
        std::string text;
        size_t built;
        std::string line;
    };
    // The byte counts follow from the joins. A label and its joining bar take 17 bytes, so 262144
    // bytes hold 15420 labels and the stray start of one more, which is not counted. A board takes
    // 41, and 51,000 of them less one bar make 2090999. Too many items shorten the level, but too
    // many bytes leave nothing built.
    const Case cases[] = {
        {"as many items as a level may hold", Many(label, kMaxItems), kMaxItems, ""},
        {"one item more", Many(label, kMaxItems + 1), kMaxItems,
         "Level \"Test/Many\": 251 items, more than the 250 a level may hold; items 251 to 251 "
         "skipped."},
        {"a level text's worth of items", Many(label, 51000).substr(0, kMaxTextBytes), kMaxItems,
         "Level \"Test/Many\": 15420 items, more than the 250 a level may hold; items 251 to "
         "15420 skipped."},
        {"51,000 boards", Many(board, 51000), 0,
         "Level \"Test/Many\" not built: its text is 2090999 bytes, more than the 262144 a level "
         "may hold."},
        {"as many shapes as a level may hold", Many(ball, 200), 200, ""},
        {"one shape more", Many(ball, 201) + "|" + label, 201,
         "Level \"Test/Many\": 1 item skipped (from item 201, BallStatic1, field 601): the level "
         "may hold at most 200 shapes."},
        {"thirty glasses on one another", Many(glass, 30), 22,
         "Level \"Test/Many\": 8 items skipped (from item 23, Glass, field 67): the level may "
         "hold at most 200 shapes."},
        {"eight pipes", Many(pipe, 8), 8, ""},
        {"nine pipes and a glass", Many(pipe, 9) + "|" + glass, 9,
         "Level \"Test/Many\": 1 pipe skipped (from item 9, Pipe, field 25): the level may hold "
         "at most 8 pipes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        engine::Log::Clear();
        level = veved::MakeLevelScene();
        level->Deserialize(c.text, "Test/Many");
        // Running into the shape or pipe limit does not end the level. The label after the 201st
        // ball and the glass after the ninth pipe are still built, giving 201 and 9 items.
        EXPECT_EQ(Items().size(), c.built);
        if (c.line.empty()) {
            EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0u);
        } else {
            // One line covers everything left out for the same reason. The row of 15420 labels
            // skips 15170 items and still logs a single error.
            ASSERT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 1u);
            EXPECT_EQ(engine::Log::Lines().back().text, c.line);
        }
        engine::Engine::StepFrames(1);  // the left-out items are gone, the rest wake
    }
}

TEST_F(LevelBoundsTest, RawBytesOfABadItemAreEscapedInItsErrorLine) {
    using namespace std::string_literals;
    // The s suffix keeps the zero byte in the first name; a plain literal would end there. Quotes
    // and backslashes are escaped as well, so a name cannot close the quotes around it or pass for
    // an escape. A shown text is cut at 80 characters, and "Items/" counts: 6 + 74 = 80.
    Check({
        {"Ba\0ll|0 0 0 1 1|{}"s, Skipped("Ba\\x00ll", "no template \"Items/Ba\\x00ll\"")},
        {"\xff\xfe\xc3|0 0 0 1 1|{}",
         Skipped("\\xff\\xfe\\xc3", "no template \"Items/\\xff\\xfe\\xc3\"")},
        {"\x1b[2J\r\nBall1|0 0 0 1 1|{}",
         Skipped("\\x1b[2J\\x0d\\x0aBall1", "no template \"Items/\\x1b[2J\\x0d\\x0aBall1\"")},
        {"Ball\"1\\|0 0 0 1 1|{}",
         Skipped("Ball\\x221\\x5c", "no template \"Items/Ball\\x221\\x5c\"")},
        {std::string(300, 'A') + "|0 0 0 1 1|{}",
         Skipped(std::string(80, 'A') + "...",
                 "no template \"Items/" + std::string(74, 'A') + "...\"")},
        {"Ball1|0 0\x07 \xe9 1 1|{}",
         Skipped("Ball1", "transform line \"0 0\\x07 \\xe9 1 1\": \"0\\x07\" is not a number")},
    });
    // Items the modes place go the same way.
    engine::Log::Clear();
    // SpawnItem reports failure by returning null as well as by its log line, so the caller has to
    // check the result.
    EXPECT_EQ(level->SpawnItem("La\tbel\x01", "0 0 0 1 1", ""), nullptr);
    // An item placed this way comes from no level text, so its line gives no level name and no
    // item or field number.
    EXPECT_EQ(engine::Log::Lines().back().text,
              "Item La\\x09bel\\x01 skipped: no template \"Items/La\\x09bel\\x01\"");
}

}  // namespace
