/*
 * Checks Base64 and the AES block cipher by round trips and malformed input, then how the save
 * keys reach SecurePrefs. The first two tests share no state. The settings test changes the
 * process-wide data path, loaded settings and environment, so it reads the keys in rising order of
 * precedence and puts the path back at the end.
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
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"", ""},        {"Zg==", "f"},        {"Zm8=", "fo"},      {"Zm9v", "foo"},
        {"+/+/", "\xfb\xff\xbf"}, {"Zg=", {}}, {"Z===", {}},        {"Zg=a", {}},
        {"Zm9v\n", {}},  {"Zm9*", {}},         {"Zm=v", {}},        {"Zm9v====", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = platform::Base64::Decode(c.text);
        ASSERT_EQ(got.has_value(), c.bytes.has_value());
        if (got) {
            EXPECT_EQ(std::string(got->begin(), got->end()), *c.bytes);
            EXPECT_EQ(platform::Base64::Encode(*got), c.text);
        }
    }
}

TEST(AesEcbTest, PadsToWholeBlocksAndRefusesBadInput) {
    platform::AesEcb aes(std::string(16, 'k'));
    for (size_t n : {0u, 15u, 16u, 33u}) {
        std::string text(n, 'x');
        auto cipher = aes.Encrypt(text);
        // Padding adds 1 to 16 bytes: 15 bytes make one block, but 16 make 32, since a full block
        // gains a whole block of padding.
        EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1));
        auto back = aes.Decrypt(cipher);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::string(back->begin(), back->end()), text);
    }
    EXPECT_FALSE(aes.Decrypt(platform::Bytes{}));
    EXPECT_FALSE(aes.Decrypt(platform::Bytes(15)));
    EXPECT_THROW(platform::AesEcb("fifteen bytes!!"), std::invalid_argument);
}

// The cipher keys come from the data folder's settings.ini, and the environment beats it.
TEST(SettingsTest, TheFileThenTheEnvironmentOverrideTheBuiltInKeys) {
    char tmpl[] = "/tmp/veved_settings_XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string old = platform::Files::PersistentDataPath();
    platform::Files::SetPersistentDataPath(tmpl);
    // Variables inherited from the shell would hide both the built-in keys and the file's.
    unsetenv("VEVED_SAVE_KEY");
    unsetenv("VEVED_SAVE_SERIALIZE_KEY");
    platform::Settings::Reload();

    const auto builtIn = brisvel::SecurePrefs::ConfiguredKeys();
    EXPECT_EQ(builtIn.key.size(), 32u);
    EXPECT_EQ(builtIn.serializeKey.size(), 32u);
    EXPECT_NE(builtIn.key, builtIn.serializeKey);

    // The temporary stream closes with this statement, so the file is complete before Reload.
    // Spaces around names and values are dropped, and only the first = splits a line: the second
    // key keeps its own = and stays 16 bytes long.
    std::ofstream(std::filesystem::path(tmpl) / "settings.ini")
        << "# keys\r\n[save]\n save_key = aaaaaaaaaaaaaaaa \nsave_serialize_key=b=bbbbbbbbbbbbbb\nnoise\n";
    platform::Settings::Reload();
    auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    EXPECT_EQ(keys.key, "aaaaaaaaaaaaaaaa");
    EXPECT_EQ(keys.serializeKey, "b=bbbbbbbbbbbbbb");
    EXPECT_EQ(platform::Settings::Get("missing", "dflt"), "dflt");

    // No Reload follows: the variable counts from the next call, and for its own key only.
    setenv("VEVED_SAVE_KEY", "cccccccccccccccccccccccc", 1);
    EXPECT_EQ(brisvel::SecurePrefs::ConfiguredKeys().key, "cccccccccccccccccccccccc");
    EXPECT_EQ(brisvel::SecurePrefs::ConfiguredKeys().serializeKey, "b=bbbbbbbbbbbbbb");
    unsetenv("VEVED_SAVE_KEY");

    platform::Files::SetPersistentDataPath(old);
    platform::Settings::Reload();
    std::filesystem::remove_all(tmpl);
}

}  // namespace
