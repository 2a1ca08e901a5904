/*
 * Exercises the enciphered key-value store through its whole round trip: typed values become text,
 * each key and value is enciphered and written as a Base64 line, and the lines together are
 * enciphered again into one save block. Two keys are involved, one for the entries and one for the
 * block. The helpers build blocks by hand with the same ciphers, so the reader can be fed damage
 * at either layer. A refused block must leave the store empty, give a reason and log it once. The
 * last test reads a block with the openssl tool to pin the format itself.
 */
#include "framework/secure_prefs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/crypto.h"
#include "store_fixture.h"

namespace {

using brisvel::SecurePrefs;
using brisvel::SecurePrefsError;
using engine::LogLevel;
using storetest::kKey;
using storetest::kSerializeKey;
using Bytes = std::vector<uint8_t>;

class SecurePrefsTest : public storetest::StoreTest {
protected:
    // Serialize gives no block when the store is not initialised, so this may only be called after
    // Init.
    static Bytes Save() { return *SecurePrefs::Serialize(); }
    // A block holding exactly this plain text, enciphered under the serialize key.
    static Bytes BlockOf(const std::string& text, const std::string& serializeKey = kSerializeKey) {
        return platform::AesEcb(serializeKey).Encrypt(text);
    }
    // One line of a block as the store would write it: the text enciphered under the entry key,
    // then Base64. A text of up to 15 bytes pads to 16 cipher bytes, which make 24 characters
    // ending in "==".
    static std::string Stored(const std::string& plain) {
        return platform::Base64::Encode(platform::AesEcb(kKey).Encrypt(plain));
    }
    // An entry is set first, so an empty key list afterwards proves that the failed read cleared
    // the store and did not merely leave it untouched. Clearing the log makes the count of one
    // belong to this call.
    static void ExpectRejected(const Bytes& block) {
        engine::Log::Clear();
        SecurePrefs::SetString("before", "x");
        std::string reason;
        EXPECT_FALSE(SecurePrefs::Deserialize(block, &reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_TRUE(SecurePrefs::Keys().empty());
        EXPECT_EQ(engine::Log::Count(LogLevel::Error, "Error parsing save file: " + reason), 1u);
    }
};

TEST_F(SecurePrefsTest, EveryTypeSurvivesASaveBlockWrittenAndReadBack) {
    SecurePrefs::SetString("name", "Zoë 水 \t end");
    SecurePrefs::SetString("empty", "");
    SecurePrefs::SetInt("intMin", INT32_MIN);
    SecurePrefs::SetInt("intMax", INT32_MAX);
    // This is 2^53 + 1 negated, which a double cannot hold, so the value would change if it passed
    // through floating point on the way.
    SecurePrefs::SetLong("long", -9007199254740993LL);
    // The floats are compared for exact equality later, so their text form must carry enough
    // digits to give back the same bits.
    SecurePrefs::SetFloat("tenth", 0.1f);
    SecurePrefs::SetFloat("tiny", -3.5e-38f);
    SecurePrefs::SetBool("on", true);
    SecurePrefs::SetBool("off", false);
    SecurePrefs::SetJson("json", nlohmann::ordered_json{{"z", 1}, {"a", {true, "t", 2.5}}});
    // This key is 32 bytes long, so with its padding it takes 48 cipher bytes instead of one
    // block.
    SecurePrefs::SetString("a key of more than sixteen bytes", "v");
    const auto keys = SecurePrefs::Keys();
    const Bytes block = Save();
    EXPECT_EQ(block.size() % 16, 0u);

    SecurePrefs::Init(kKey, kSerializeKey);  // the next run
    ASSERT_TRUE(SecurePrefs::Deserialize(block));
    EXPECT_EQ(SecurePrefs::Keys(), keys);  // a key's stored form is the same on every run
    EXPECT_EQ(SecurePrefs::GetString("name"), "Zoë 水 \t end");
    // An empty value and a missing key both read as empty text; only HasKey tells them apart.
    EXPECT_TRUE(SecurePrefs::HasKey("empty"));
    EXPECT_EQ(SecurePrefs::GetString("empty"), "");
    EXPECT_EQ(SecurePrefs::GetInt("intMin"), INT32_MIN);
    EXPECT_EQ(SecurePrefs::GetInt("intMax"), INT32_MAX);
    EXPECT_EQ(SecurePrefs::GetLong("long"), -9007199254740993LL);
    EXPECT_EQ(SecurePrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(SecurePrefs::GetFloat("tiny"), -3.5e-38f);
    EXPECT_TRUE(SecurePrefs::GetBool("on"));
    EXPECT_FALSE(SecurePrefs::GetBool("off"));
    // The ordered JSON type keeps "z" before "a", so the comparison also covers the order of
    // members.
    EXPECT_EQ(SecurePrefs::GetJson("json")->dump(), R"({"z":1,"a":[true,"t",2.5]})");
    EXPECT_EQ(SecurePrefs::GetString("a key of more than sixteen bytes"), "v");

    // This reader hands out the plain texts of a block, which shows the stored form without a
    // typed getter in between.
    auto plain = SecurePrefs::DeserializeToDictionary(block);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size(), keys.size());
    EXPECT_EQ(plain->at("intMin"), "-2147483648");
    EXPECT_EQ(plain->at("on"), "True");
}

TEST_F(SecurePrefsTest, MissingKeysReadAsEmptyZeroOrFalse) {
    EXPECT_EQ(SecurePrefs::GetString("x"), "");
    EXPECT_EQ(SecurePrefs::GetInt("x"), 0);
    EXPECT_EQ(SecurePrefs::GetLong("x"), 0);
    EXPECT_EQ(SecurePrefs::GetFloat("x"), 0.f);
    EXPECT_FALSE(SecurePrefs::GetBool("x"));
    EXPECT_FALSE(SecurePrefs::GetJson("x"));
    EXPECT_FALSE(SecurePrefs::HasKey("x"));
    EXPECT_FALSE(SecurePrefs::DeleteKey("x"));

    // Adding to a missing key starts from zero and returns the new total, so the second call gives
    // 1 + 1 = 2.
    EXPECT_EQ(SecurePrefs::AddLong("tracker_push", 1), 1);
    EXPECT_EQ(SecurePrefs::AddLong("tracker_push", 1), 2);
    EXPECT_EQ(SecurePrefs::AddInt("coins", -5), -5);
    EXPECT_EQ(SecurePrefs::AddFloat("f", 0.25f), 0.25f);
    EXPECT_TRUE(SecurePrefs::DeleteKey("coins"));
    EXPECT_FALSE(SecurePrefs::HasKey("coins"));
}

TEST_F(SecurePrefsTest, ValuesAreStoredInOneTextFormWhateverTheDeviceLanguage) {
    SecurePrefs::SetBool("b", true);
    EXPECT_EQ(SecurePrefs::GetString("b"), "True");
    // Reading a bool ignores letter case and surrounding blanks.
    SecurePrefs::SetString("b", "  fAlSe ");
    EXPECT_FALSE(SecurePrefs::GetBool("b"));

    // Under German rules 1234.5 would be written with a comma. The stored text must not follow
    // them, or a block saved under one language would not read under another.
    platform::Culture::SetDevice("de_DE.UTF-8");
    SecurePrefs::SetFloat("f", 1234.5f);
    SecurePrefs::SetFloat("whole", 3.f);
    SecurePrefs::SetInt("i", 1234567);
    EXPECT_EQ(SecurePrefs::GetString("f"), "1234.5");
    EXPECT_EQ(SecurePrefs::GetString("whole"), "3");
    EXPECT_EQ(SecurePrefs::GetString("i"), "1234567");
    const Bytes block = Save();

    platform::Culture::SetDevice("en_US.UTF-8");
    SecurePrefs::Init(kKey, kSerializeKey);
    ASSERT_TRUE(SecurePrefs::Deserialize(block));
    EXPECT_EQ(SecurePrefs::GetFloat("f"), 1234.5f);
    EXPECT_EQ(SecurePrefs::GetInt("i"), 1234567);
}

TEST_F(SecurePrefsTest, ATextThatIsNotTheTypeAskedForIsAnErrorOfThatGetterOnly) {
    SecurePrefs::SetString("n", "1,5");
    EXPECT_THROW(SecurePrefs::GetInt("n"), SecurePrefsError);
    EXPECT_THROW(SecurePrefs::GetFloat("n"), SecurePrefsError);
    EXPECT_THROW(SecurePrefs::GetBool("n"), SecurePrefsError);
    EXPECT_THROW(SecurePrefs::GetJson("n"), SecurePrefsError);
    // The failed getters must leave the entry as it was, so it can still be read as text.
    EXPECT_EQ(SecurePrefs::GetString("n"), "1,5");
}

TEST_F(SecurePrefsTest, AnEmptyStoreIsSixteenBytes) {
    const Bytes block = Save();
    // Padding is added even to an empty text, which makes one full cipher block.
    EXPECT_EQ(block.size(), 16u);
    // This entry is not in the block, so an empty store after reading shows that the contents are
    // replaced and not merged.
    SecurePrefs::SetString("x", "y");
    EXPECT_TRUE(SecurePrefs::Deserialize(block));
    EXPECT_TRUE(SecurePrefs::Keys().empty());
}

TEST_F(SecurePrefsTest, ABlockThatDoesNotDecipherLeavesTheStoreEmptyAndSaysWhy) {
    SecurePrefs::SetInt("coins", 250);
    SecurePrefs::SetString("level", "12");
    const Bytes good = Save();
    const std::string k1 = Stored("k"), v1 = Stored("v");

    // Four lines of 24 characters plus line ends make 100 bytes, padded to 112. Cutting 16 leaves
    // a valid length of 96, but the last byte is now a Base64 character, which cannot be a padding
    // count because those run from 1 to 16.
    Bytes truncated(good.begin(), good.end() - 16);
    Bytes ragged(good.begin(), good.end() - 1);
    Bytes flipped = good;
    // The mask is not zero, so the byte does change, and one changed cipher byte scrambles the
    // whole 16-byte block it belongs to, padding included.
    flipped[flipped.size() - 1] ^= 0x5A;
    // The first four cases spoil the block itself and the fifth uses another block key. The others
    // are enciphered correctly, so they get past that layer and test the checks on lines, entries
    // and pairs.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty file", {}},
        {"truncated", truncated},
        {"length not a multiple of 16", ragged},
        {"last block damaged", flipped},
        {"other serialize key", BlockOf(k1 + "\n" + v1 + "\n", "ffffffffffffffffffffffffffffffff")},
        {"lines that are not stored entries", BlockOf("hello\nworld\n")},
        {"entries of another value key",
         BlockOf(platform::Base64::Encode(platform::AesEcb("0000000000000000").Encrypt("k")) +
                 "\n" + v1 + "\n")},
        {"a key without its value", BlockOf(k1 + "\n" + v1 + "\n" + k1 + "\n")},
        {"a key stored twice", BlockOf(k1 + "\n" + v1 + "\n" + k1 + "\n" + v1 + "\n")},
        {"a blank line", BlockOf(k1 + "\n\n" + v1 + "\n")},
    };
    for (const auto& [name, block] : cases) {
        SCOPED_TRACE(name);
        ExpectRejected(block);
    }
}

// Base64 has a second spelling of the same cipher bytes when the bits after the data are set. A
// block holding one key in both spellings is damaged: read any other way, the store would
// keep both, and a getter (100) and a full read (999) would disagree.
TEST_F(SecurePrefsTest, AKeyRepeatedInAnotherBase64SpellingIsRefusedByBothReaders) {
    const std::string key = Stored("coins"), hundred = Stored("100"), other = Stored("999");
    // Stored texts of one block end in "==", so their last letter has four unused bits.
    auto respelt = [](std::string text) {
        // The Base64 alphabet in order of value, so the index of a letter is the six bits it
        // stands for.
        const std::string abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        char& last = text[text.size() - 3];
        // 16 bytes are 128 bits, but 22 letters carry 132, so the lowest four bits of the last
        // letter are spare and normally zero. Setting one of them turns "Q" (16) into "R" (17),
        // which decodes to the same bytes.
        last = abc[abc.find(last) | 1];
        return text;
    };
    // The two checks guard the premise of the test: the text has the expected ending, and the
    // other spelling really differs.
    ASSERT_EQ(key.substr(key.size() - 2), "==");
    ASSERT_NE(respelt(key), key);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"respelt copy after the key", key + "\n" + hundred + "\n" + respelt(key) + "\n" + other},
        {"respelt copy before the key", respelt(key) + "\n" + other + "\n" + key + "\n" + hundred},
        {"respelt key alone", respelt(key) + "\n" + other},
        {"respelt value", key + "\n" + respelt(hundred)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SecurePrefs::DeserializeToDictionary(BlockOf(text)));
        ExpectRejected(BlockOf(text));
    }
    // The same entry in its normal spelling is accepted, so the refusals above come from the
    // spelling and not from the way the blocks are built.
    ASSERT_TRUE(SecurePrefs::Deserialize(BlockOf(key + "\n" + hundred)));
    EXPECT_EQ(SecurePrefs::GetInt("coins"), 100);
    EXPECT_EQ(SecurePrefs::DeserializeToDictionary(BlockOf(key + "\n" + hundred))->at("coins"),
              "100");
}

// A wrong key passes the padding check about once in 256 tries; such a block must still be
// refused rather than read as garbage entries.
TEST_F(SecurePrefsTest, AWrongKeyThatPassesThePaddingCheckIsStillRefused) {
    SecurePrefs::SetInt("coins", 250);
    const Bytes good = Save();
    int found = 0;
    // At about one pass in 256, three hits need some 770 keys on average. The bound of 20000 keeps
    // the loop finite, and the check after it makes sure that the loop body was really tested.
    for (int i = 0; i < 20000 && found < 3; ++i) {
        char key[33];
        // The number is padded with zeros to 32 digits, a valid key length; the 33rd byte of the
        // buffer holds the terminator.
        std::snprintf(key, sizeof key, "%032d", i);
        if (!platform::AesEcb(key).Decrypt(good)) continue;
        ++found;
        // The store takes on the wrong key itself, so its own reader gets past the padding and
        // must refuse the block by its contents.
        SecurePrefs::Init(kKey, key);
        ExpectRejected(good);
    }
    EXPECT_EQ(found, 3);
}

TEST_F(SecurePrefsTest, LfCrAndCrLfLineEndsAllRead) {
    const std::string a = Stored("a"), one = Stored("1"), b = Stored("b"), two = Stored("2");
    // CR followed by LF must count as one line end. Taken as two, it would give blank lines
    // between entries, and blank lines are refused.
    for (const char* eol : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(eol)));
        // The last line counts whether or not a line end follows it.
        for (bool lastTerminated : {true, false}) {
            std::string text = a + eol + one + eol + b + eol + two + (lastTerminated ? eol : "");
            ASSERT_TRUE(SecurePrefs::Deserialize(BlockOf(text)));
            EXPECT_EQ(SecurePrefs::Keys().size(), 2u);
            EXPECT_EQ(SecurePrefs::GetInt("a"), 1);
            EXPECT_EQ(SecurePrefs::GetInt("b"), 2);
        }
    }
}

TEST_F(SecurePrefsTest, KeysOfTheWrongLengthAndUseBeforeInitAreErrors) {
    EXPECT_THROW(SecurePrefs::Init("short", kSerializeKey), SecurePrefsError);
    EXPECT_THROW(SecurePrefs::Init(kKey, std::string(31, 'k')), SecurePrefsError);
    // AES takes keys of 16, 24 or 32 bytes, and the two keys need not have the same length.
    EXPECT_NO_THROW(SecurePrefs::Init(std::string(16, 'k'), std::string(24, 's')));

    // Without Init, getters and setters throw, while Serialize and Deserialize report failure by
    // their result, and Deserialize logs it too.
    SecurePrefs::Reset();
    EXPECT_FALSE(SecurePrefs::IsInitialized());
    EXPECT_FALSE(SecurePrefs::Serialize());
    EXPECT_THROW(SecurePrefs::GetInt("x"), SecurePrefsError);
    EXPECT_THROW(SecurePrefs::SetInt("x", 1), SecurePrefsError);
    EXPECT_FALSE(SecurePrefs::Deserialize(Bytes(16)));
    EXPECT_TRUE(engine::Log::Contains(LogLevel::Error, "Error parsing save file: "));
}

// The block read by another tool: the raw cipher of LF-terminated pairs of Base64 lines, each
// line the cipher of one plain key or value.
TEST_F(SecurePrefsTest, TheOpensslToolReadsTheSaveBlock) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
    auto hex = [](const std::string& s) {
        std::string out;
        char buf[3];
        // Two digits and a terminator fill the three bytes. The unsigned type matters: a negative
        // char would be widened and print as more than two digits.
        for (unsigned char c : s) std::snprintf(buf, sizeof buf, "%02x", c), out += buf;
        return out;
    };
    auto readFile = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/veved_store_XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::filesystem::path dir = tmpl;

    SecurePrefs::SetInt("coins", 250);
    SecurePrefs::SetString("language", "DE");
    const Bytes block = Save();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before openssl opens it.
    std::ofstream(dir / "save.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
    // The tool takes the key as hex digits, and it checks and removes the padding itself, so the
    // output is just the lines.
    const std::string cmd = "openssl enc -d -aes-256-ecb -K " + hex(kSerializeKey) + " -in " +
                            (dir / "save.dat").string() + " -out " + (dir / "plain").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string plain = readFile(dir / "plain");

    EXPECT_EQ(plain.find('\r'), std::string::npos);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain.back(), '\n');
    std::vector<std::string> lines;
    std::istringstream in(plain);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Two entries make four lines, with each key followed by its value.
    ASSERT_EQ(lines.size(), 4u);

    std::map<std::string, std::string> entries;
    auto decipher = [&](const std::string& line) {
        // The line is written without a line end, and -A makes openssl read the Base64 as a single
        // line.
        std::ofstream(dir / "line") << line;
        const std::string c = "openssl base64 -d -A -in " + (dir / "line").string() +
                              " | openssl enc -d -aes-256-ecb -K " + hex(kKey) + " -out " +
                              (dir / "entry").string();
        EXPECT_EQ(std::system(c.c_str()), 0);
        return readFile(dir / "entry");
    };
    for (size_t i = 0; i < lines.size(); i += 2) {
        // Up to 15 bytes pad to 16, and Base64 turns each started group of 3 bytes into 4
        // characters: 6 groups, 24 characters.
        EXPECT_EQ(lines[i].size(), 24u);  // keys of up to 15 bytes
        // Both calls use the same two files, but each returns its result as a string before the
        // other starts, so they do not disturb one another.
        entries[decipher(lines[i])] = decipher(lines[i + 1]);
    }
    EXPECT_EQ(entries, (std::map<std::string, std::string>{{"coins", "250"}, {"language", "DE"}}));
    std::filesystem::remove_all(dir);
}

}  // namespace
