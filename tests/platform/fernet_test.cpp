// Fernet tokens: the published test vectors, tokens that cross to and from an independent
// implementation (Python's cryptography package), and what the opener refuses.
#include "platform/fernet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::FernetKey;
namespace Fernet = platform::Fernet;

constexpr const char* kVectorSecret = "cw_1w061TsT-eiPC2bQ8o_wHnMSafEefCuKzHvmH0y1=";
constexpr const char* kVectorToken =
    "gAAAAAAdwJ6wAAECAwQFBgcICQoLDA0ODy021cpGVWKZ_eEwCGM4BLLF_5CV9dOPmrhuVUPgJobwOz7JcbmrR64jVmpU4"
    "IwqDA==";
constexpr uint64_t k0120 = 499162800;  // 1985-10-26T01:20:00-07:00

// The result is dereferenced unchecked, so the constant must remain a key that FromText accepts.
FernetKey VectorKey() { return *FernetKey::FromText(kVectorSecret); }

TEST(FernetTest, ThePublishedGenerateAndVerifyVectorsPass) {
    // Sealing normally gives a different token each time. Fixing both the time and the IV makes
    // the result repeatable, so it can be compared with a literal.
    Fernet::Iv iv{};
    for (int i = 0; i < 16; ++i) iv[size_t(i)] = uint8_t(i);
    EXPECT_EQ(Fernet::Seal(VectorKey(), "hello", k0120, iv), kVectorToken);

    // The clock is passed in, which keeps the test independent of today's date: the token is one
    // second old against a limit of 60.
    auto opened = Fernet::Open(VectorKey(), kVectorToken, {.ttlSeconds = 60, .now = k0120 + 1});
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(*opened.plain, "hello");
    // With no maximum age, as the bandit client opens answers, the same token opens any time.
    EXPECT_TRUE(Fernet::Open(VectorKey(), kVectorToken));
}

TEST(FernetTest, ThePublishedInvalidVectorsAreRefused) {
    struct Vector {
        const char* desc;
        const char* token;
        uint64_t now;
    };
    // The vectors are opened one second after k0120, except the expired one: its clock stands at
    // k0120 + 91, well past the 60 seconds allowed.
    const uint64_t n = k0120 + 1;
    const std::vector<Vector> vectors = {
        {"incorrect mac",
         "gAAAAAAdwJ6xAAECAwQFBgcICQoLDA0OD3HkMATM5lFqGaerZ-fWPAl1-"
         "szkFVzXTuGb4hR8AKtwcaX1YdykQUFBQU"
         "FBQUFBQQ==",
         n},
        {"too short", "gAAAAAAdwJ6xAAECAwQFBgcICQoLDA0OD3HkMATM5lFqGaerZ-fWPA==", n},
        {"invalid base64",
         "%%%%%%%%%%%%%AECAwQFBgcICQoLDA0OD3HkMATM5lFqGaerZ-fWPAl1-"
         "szkFVzXTuGb4hR8AKtwcaX1YdykRtfsH-"
         "p1YsUD2Q==",
         n},
        {"payload size not multiple of block size",
         "gAAAAAAdwJ6xAAECAwQFBgcICQoLDA0OD3HkMATM5lFqGaerZ-fWPOm73QeoCk9uGib28Xe5vz6oxq5nmxbx_"
         "v7mrf"
         "yudzUm",
         n},
        {"payload padding error",
         "gAAAAAAdwJ6xAAECAwQFBgcICQoLDA0ODz4LEpdELGQAad7aNEHbf-"
         "JkLPIpuiYRLQ3RtXatOYREu2FWke6CnJNYIb"
         "kuKNqOhw==",
         n},
        {"far-future TS (unacceptable clock skew)",
         "gAAAAAAdwStRAAECAwQFBgcICQoLDA0OD3HkMATM5lFqGaerZ-fWPAnja1xKYyhd-Y6mSkTOyTGJmw2Xc2a6kBd-"
         "iX"
         "9b_qXQcw==",
         n},
        {"expired TTL",
         "gAAAAAAdwJ6xAAECAwQFBgcICQoLDA0OD3HkMATM5lFqGaerZ-fWPAl1-"
         "szkFVzXTuGb4hR8AKtwcaX1YdykRtfsH-"
         "p1YsUD2Q==",
         k0120 + 91},
        {"incorrect IV (causes padding error)",
         "gAAAAAAdwJ6xBQECAwQFBgcICQoLDA0OD3HkMATM5lFqGaerZ-"
         "fWPAkLhFLHpGtDBRLRTZeUfWgHSv49TF2AUEZ1TI"
         "vcZjK1zQ==",
         n},
        {"trailing characters after b64 padding",
         "gAAAAAAdwJ6wAAECAwQFBgcICQoLDA0ODy021cpGVWKZ_eEwCGM4BLLF_"
         "5CV9dOPmrhuVUPgJobwOz7JcbmrR64jVm"
         "pU4IwqDA==trailingdata",
         n},
        {"invalid characters in b64",
         "*gAAAAAAdwJ6wAAECAwQFBgcI!CQoLDA0ODy021?cpGVWKZ_eEwC@GM4BLLF_"
         "5CV9dOPmrhuVUPgJobwOz7JcbmrR6"
         "4jVmpU4IwqDA==",
         n},
        {"invalid non-urlsafe characters in b64",
         "gAAAAAAdwJ6wAAEC/"
         "AwQFBgcICQoLDA0ODy+021cpGVWKZ_eEwCGM4BLLF_5CV9dOPmrhuVUPgJobwOz7JcbmrR64j"
         "VmpU4IwqDA==",
         n},
    };
    for (const Vector& v : vectors) {
        auto opened = Fernet::Open(VectorKey(), v.token, {.ttlSeconds = 60, .now = v.now});
        EXPECT_FALSE(opened) << v.desc;
        // A refusal must also say why, but the wording is left open because the vectors fail for
        // different reasons.
        EXPECT_FALSE(opened.error.empty()) << v.desc;
    }
}

TEST(FernetTest, AnyChangedByteOrAnotherKeyIsRefusedByTheMac) {
    const FernetKey key = FernetKey::Generate();
    const std::string token = Fernet::Seal(key, "{\"a\":1}");
    auto raw = *platform::Base64Url::Decode(token);
    // Byte 0 is the format's version byte and not part of this check, so the loop starts at 1.
    // From there on, the error must name the HMAC.
    for (size_t i = 1; i < raw.size(); ++i) {
        auto changed = raw;
        changed[i] ^= 0x01;
        // Encoding the changed bytes again gives well-formed Base64, and no maximum age is passed,
        // so neither the alphabet nor a changed timestamp's age can be the reason for the refusal.
        auto opened = Fernet::Open(key, platform::Base64Url::Encode(changed));
        ASSERT_FALSE(opened) << "byte " << i;
        EXPECT_NE(opened.error.find("HMAC"), std::string::npos) << i;
    }
    auto other = Fernet::Open(FernetKey::Generate(), token);
    EXPECT_FALSE(other);
    EXPECT_NE(other.error.find("HMAC"), std::string::npos);
    // Each token has its own IV: the same text never seals the same way twice.
    EXPECT_NE(Fernet::Seal(key, "same"), Fernet::Seal(key, "same"));
}

TEST(FernetTest, KeysAreFortyFourUrlSafeCharactersOfThirtyTwoBytes) {
    EXPECT_EQ(VectorKey().ToText(), kVectorSecret);
    // Thirty-two bytes make 44 characters: ten full groups of four, then two bytes as three
    // characters and one "=". Those three carry 18 bits for 16, so two bits are spare and must be
    // zero, or several texts would mean the same key.
    const std::vector<std::string> bad = {
        "",
        "cw_0x689RpI-jtRR7oE8h_eQsKImvJapLeSbXpwF4e4",     // no padding
        "cw/0x689RpI+jtRR7oE8h/eQsKImvJapLeSbXpwF4e4=",    // standard alphabet
        "cw_1w061TsT-eiPC2bQ8o_wHnMSafEefCuKzHvmH0y1=\n",  // a line break
        "cw_0x689RpI-jtRR7oE8h_eQsKImvJapLeSbXpwF4e5=",    // unused bits set
        "c2hvcnQ=",
    };
    for (const std::string& text : bad) {
        std::string why;
        EXPECT_FALSE(FernetKey::FromText(text, &why)) << text;
        EXPECT_NE(why.find("Fernet key"), std::string::npos);
        // An empty string is found in any text, so for the empty key the search uses a control
        // character that the message is not expected to hold.
        EXPECT_EQ(why.find(text.empty() ? "\x01" : text), std::string::npos) << "never the key";
    }
}

// Runs Python's own Fernet over lines of "open KEY TOKEN" (answers the plain text's hex) and
// "seal KEY HEX" (answers a token), one answer a line; none when the run fails.
std::optional<std::vector<std::string>> Python(const std::vector<std::string>& lines) {
    // The script is passed to the shell inside double quotes, so it must contain no double quote,
    // dollar sign or backtick. A "-" stands for empty text in both directions, because split()
    // would drop an empty third field and the unpacking would fail.
    const std::string script =
        "import sys\n"
        "from cryptography.fernet import Fernet\n"
        "for line in sys.stdin:\n"
        "    verb, key, arg = line.split()\n"
        "    f = Fernet(key.encode())\n"
        "    if verb == 'open':\n"
        "        print(f.decrypt(arg.encode()).hex() or '-')\n"
        "    else:\n"
        "        print(f.encrypt(bytes.fromhex('' if arg == '-' else arg)).decode())\n";
    // mkstemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char input[] = "/tmp/veved_fernet_XXXXXX";
    const int fd = ::mkstemp(input);
    if (fd < 0) return std::nullopt;
    FILE* in = ::fdopen(fd, "w");
    for (const std::string& line : lines) std::fprintf(in, "%s\n", line.c_str());
    // Closing flushes the buffered lines, which must be on disk before the command reads the file.
    std::fclose(in);
    // Error output joins the answers, so a failing run can show Python's own message.
    const std::string command = "python3 -c \"" + script + "\" < " + input + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    if (pipe) {
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    }
    // A pipe that never opened counts as -1, so one check of the status covers both a failed start
    // and a failed script.
    const int status = pipe ? ::pclose(pipe) : -1;
    // Removed before the status is checked, so the file goes on either outcome.
    std::remove(input);
    if (status != 0) {
        ADD_FAILURE() << "python3 with the cryptography package is needed (scripts/setup.sh "
                         "installs python3-cryptography): "
                      << out;
        return std::nullopt;
    }
    std::vector<std::string> answers;
    size_t pos = 0;
    while (pos < out.size()) {
        size_t end = out.find('\n', pos);
        // A last line without a line break still counts as an answer.
        if (end == std::string::npos) end = out.size();
        answers.push_back(out.substr(pos, end - pos));
        pos = end + 1;
    }
    return answers;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: as a negative char, 0xff shifted right would index before the
    // table. For 0xc3 the indexes are 12 and 3, giving "c3".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(FernetTest, TokensCrossToAndFromAnotherImplementation) {
    const FernetKey key = FernetKey::Generate();
    // The lengths surround the 16-byte cipher block: 15 bytes need one byte of padding, while 16
    // need a whole extra block. The explicit length of 3 keeps the leading zero byte, which would
    // otherwise end the string.
    const std::vector<std::string> texts = {"",
                                            "x",
                                            std::string(15, 'a'),
                                            std::string(16, 'b'),
                                            "{\"user_id\":\"\xc3\xa9\",\"ignore_cache\":false}",
                                            std::string("\0\xff\x80", 3),
                                            std::string(1000, 'z')};
    auto shown = [](const std::string& text) {
        return text.empty() ? std::string("-") : Hex(text);
    };
    // Each text adds two lines, "open" then "seal", so its answers sit at 2 * i and 2 * i + 1. The
    // size check below must pass before those are indexed.
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        lines.push_back("open " + key.ToText() + " " + Fernet::Seal(key, text));
        lines.push_back("seal " + key.ToText() + " " + shown(text));
    }
    auto answers = Python(lines);
    ASSERT_TRUE(answers);
    ASSERT_EQ(answers->size(), lines.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].size());
        EXPECT_EQ((*answers)[2 * i], shown(texts[i])) << "ours opened there";
        // Python stamps its token with the real time, so this one is opened with an age limit; 600
        // seconds leaves ample room for a slow run.
        auto ours = Fernet::Open(key, (*answers)[2 * i + 1], {.ttlSeconds = 600});
        ASSERT_TRUE(ours) << ours.error;
        EXPECT_EQ(*ours.plain, texts[i]) << "theirs opened here";
    }
}

}  // namespace
