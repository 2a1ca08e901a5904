/*
 * Checks the Base64 text form and the AES block cipher, then how the keys for the saved
 * preferences are chosen and vetted. The settings tests write a settings.ini into a temporary data
 * folder, set environment variables and reload the settings before asking SecurePrefs for its keys
 * or for the problems with them. The data path and the environment belong to the whole process, so
 * each of these tests puts the path back, clears its variables and reloads at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/secure_prefs.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace {

TEST(Base64Test, DecodingIsStrict) {
    struct Case {
        const char* text;
        // No value means the text must be refused, which differs from an empty string: the empty
        // text is valid and decodes to no bytes.
        std::optional<std::string> bytes;
    };
    // In Zg== the two letters carry 12 bits, of which 8 form the byte and 4 are left over as
    // zeros. Zh== gives the same byte with 0001 left over and is refused. Zm// has no padding, so
    // all 24 bits count and nothing is left over.
    const Case cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"+/+/", "\xfb\xff\xbf"},
        {"Zg=", {}},
        {"Z===", {}},
        {"Zg=a", {}},
        {"Zm9v\n", {}},
        {"Zm9*", {}},
        {"Zm=v", {}},
        {"Zm9v====", {}},
        // The same bytes with the unused low bits before the padding set: not their text.
        {"Zh==", {}},
        {"Zm9=", {}},
        {"Zv==", {}},
        {"Zm//", "fo\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = platform::Base64::Decode(c.text);
        // Fatal, because the lines below read the expected bytes whenever decoding succeeded.
        ASSERT_EQ(got.has_value(), c.bytes.has_value());
        if (got) {
            EXPECT_EQ(std::string(got->begin(), got->end()), *c.bytes);
            // Encoding again must give the very same text, so no byte string has two accepted
            // spellings.
            EXPECT_EQ(platform::Base64::Encode(*got), c.text);
        }
    }
}

TEST(AesEcbTest, PadsToWholeBlocksAndRefusesBadInput) {
    platform::AesEcb aes(std::string(16, 'k'));
    for (size_t n : {0u, 15u, 16u, 33u}) {
        std::string text(n, 'x');
        auto cipher = aes.Encrypt(text);
        // Padding is added even to whole blocks: 0 and 15 bytes become 16, 16 become 32, and 33
        // become 48.
        EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1));
        auto back = aes.Decrypt(cipher);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::string(back->begin(), back->end()), text);
    }
    // Encrypted data is at least one block long and made of whole blocks, so empty input and 15
    // bytes are refused with an empty result. A key of the wrong length throws instead.
    EXPECT_FALSE(aes.Decrypt(platform::Bytes{}));
    EXPECT_FALSE(aes.Decrypt(platform::Bytes(15)));
    EXPECT_THROW(platform::AesEcb("fifteen bytes!!"), std::invalid_argument);
}

// The cipher keys come from the data folder's settings.ini, and the environment beats it.
TEST(SettingsTest, TheFileThenTheEnvironmentOverrideTheBuiltInKeys) {
    // mkdtemp writes the chosen name over the X letters, so this must be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/veved_settings_XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string old = platform::Files::PersistentDataPath();
    platform::Files::SetPersistentDataPath(tmpl);
    // Variables left over from the surrounding shell would hide the built-in keys.
    unsetenv("VEVED_SAVE_KEY");
    unsetenv("VEVED_SAVE_SERIALIZE_KEY");
    platform::Settings::Reload();

    const auto builtIn = brisvel::SecurePrefs::ConfiguredKeys();
    EXPECT_EQ(builtIn.key.size(), 32u);
    EXPECT_EQ(builtIn.serializeKey.size(), 32u);
    EXPECT_NE(builtIn.key, builtIn.serializeKey);

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // reload. The lines try a comment, a Windows line end, a section header, blanks around name
    // and value, a value that itself holds an equals sign, and a line without one. Only the first
    // equals sign separates, which gives b=bbbbbbbbbbbbbb.
    std::ofstream(std::filesystem::path(tmpl) / "settings.ini")
        << "# keys\r\n[save]\n save_key = aaaaaaaaaaaaaaaa "
           "\nsave_serialize_key=b=bbbbbbbbbbbbbb\nnoise\n";
    platform::Settings::Reload();
    auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    EXPECT_EQ(keys.key, "aaaaaaaaaaaaaaaa");
    EXPECT_EQ(keys.serializeKey, "b=bbbbbbbbbbbbbb");
    EXPECT_EQ(platform::Settings::Get("missing", "dflt"), "dflt");

    // No reload follows: the environment is consulted at each call, while the file is read on
    // Reload. The other key still comes from the file, so each is resolved on its own.
    setenv("VEVED_SAVE_KEY", "cccccccccccccccccccccccc", 1);
    EXPECT_EQ(brisvel::SecurePrefs::ConfiguredKeys().key, "cccccccccccccccccccccccc");
    EXPECT_EQ(brisvel::SecurePrefs::ConfiguredKeys().serializeKey, "b=bbbbbbbbbbbbbb");
    unsetenv("VEVED_SAVE_KEY");

    platform::Files::SetPersistentDataPath(old);
    // Reloaded after the path is back, so that values from the temporary file do not reach later
    // tests.
    platform::Settings::Reload();
    std::filesystem::remove_all(tmpl);
}

}  // namespace

namespace {

// A key text the cipher cannot take stops the game at start-up: the line names the setting and
// where it was set, and never shows the text itself.
TEST(SettingsTest, AKeyTextOfTheWrongLengthIsNamedButNeverShown) {
    char tmpl[] = "/tmp/veved_keys_XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string dir = tmpl;
    const std::string old = platform::Files::PersistentDataPath();
    platform::Files::SetPersistentDataPath(dir);
    const std::string fromKeyEnv =
        "The setting save_key (from the environment variable "
        "VEVED_SAVE_KEY) must be 16, 24 or 32 bytes of UTF-8; it ";
    const std::string fromFile = " (from settings.ini in " + dir +
                                 ") must be 16, 24 or 32 "
                                 "bytes of UTF-8; it ";
    // An empty environment field means the variable is unset, and an empty list of lines means the
    // keys must be accepted.
    struct Case {
        const char* name;
        std::string envKey, envSerializeKey, file;
        std::vector<std::string> lines;
    };
    const std::string e = "\xC3\xA9";  // a two-byte letter
    // Length is counted in bytes, not letters: 15 plain letters and one of two bytes make 17 and
    // fail, while eight two-byte letters make 16 and pass.
    const Case cases[] = {
        {"short", "short", "", "", {fromKeyEnv + "is 5 bytes long."}},
        {"16 letters, one of two bytes",
         "0123456789abcde" + e,
         "",
         "",
         {fromKeyEnv + "is 17 bytes long."}},
        {"33 bytes",
         "",
         std::string(33, 'k'),
         "",
         {"The setting save_serialize_key (from the environment variable "
          "VEVED_SAVE_SERIALIZE_KEY) must be 16, 24 or 32 bytes of UTF-8; it is 33 bytes long."}},
        {"not UTF-8", std::string(15, 'k') + "\xFF", "", "", {fromKeyEnv + "is not UTF-8 text."}},
        {"both in the file, one empty",
         "",
         "",
         "save_key=" + std::string(20, 'f') + "\nsave_serialize_key=\n",
         {"The setting save_key" + fromFile + "is 20 bytes long.",
          "The setting save_serialize_key" + fromFile + "is 0 bytes long."}},
        {"the environment beats a bad file", std::string(24, 'k'), "", "save_key=bad\n", {}},
        {"eight two-byte letters are 16 bytes", e + e + e + e + e + e + e + e, "", "", {}},
        {"built-in keys", "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unsetting matters as much as setting, since a variable from the case before would
        // otherwise still override the file.
        auto set = [](const char* var, const std::string& value) {
            if (value.empty()) unsetenv(var);
            else setenv(var, value.c_str(), 1);
        };
        set("VEVED_SAVE_KEY", c.envKey);
        set("VEVED_SAVE_SERIALIZE_KEY", c.envSerializeKey);
        // Opening the stream empties the file first, so nothing of the previous case remains.
        std::ofstream(dir + "/settings.ini") << c.file;
        platform::Settings::Reload();
        const auto lines = brisvel::SecurePrefs::ConfiguredKeyProblems();
        // The order counts too: with both keys wrong, save_key is reported before
        // save_serialize_key.
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) {
            for (const std::string& secret : {c.envKey, c.envSerializeKey})
                if (!secret.empty()) {
                    EXPECT_EQ(line.find(secret), std::string::npos);
                }
            // The keys set in the file are not among the secrets searched above, so a run of the
            // letters from the 20-byte one is looked for here.
            EXPECT_EQ(line.find("ffffffff"), std::string::npos);
        }
        // Ties the check to its use: keys reported without a problem must also be accepted by
        // Init.
        if (lines.empty()) {
            auto keys = brisvel::SecurePrefs::ConfiguredKeys();
            EXPECT_NO_THROW(brisvel::SecurePrefs::Init(keys.key, keys.serializeKey));
            brisvel::SecurePrefs::Reset();
        }
    }
    unsetenv("VEVED_SAVE_KEY");
    unsetenv("VEVED_SAVE_SERIALIZE_KEY");
    platform::Files::SetPersistentDataPath(old);
    platform::Settings::Reload();
    std::filesystem::remove_all(dir);
}

}  // namespace
