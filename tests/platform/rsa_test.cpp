// RSA encryption from the XML key form: what the service's private key opens, and the keys that
// are refused before anything is sent.
#include "platform/rsa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rsa_test_key.h"

namespace {

using platform::RsaPublicKey;

std::string Xml(const std::string& modulus, const std::string& exponent) {
    return "<RSAKeyValue><Modulus>" + modulus + "</Modulus><Exponent>" + exponent +
           "</Exponent></RSAKeyValue>";
}

TEST(RsaTest, AKeySealsWhatItsPrivateHalfOpens) {
    auto key = RsaPublicKey::FromXml(rsa_test::PublicKeyXml());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->Bits(), 2048);
    const std::string text = "VHPtmN3vvoggZqHQ77torq6fitLDrnzVguX7A4QjYjc=";
    auto a = key->Encrypt(text), b = key->Encrypt(text);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 256u);
    EXPECT_NE(*a, *b) << "the padding is random";
    EXPECT_EQ(rsa_test::Decrypt(*a), text);
    EXPECT_EQ(rsa_test::Decrypt(*b), text);

    std::string why;
    EXPECT_TRUE(key->Encrypt(std::string(245, 'k'), &why));
    EXPECT_FALSE(key->Encrypt(std::string(246, 'k'), &why));
    EXPECT_NE(why.find("too long"), std::string::npos);
}

TEST(RsaTest, LineBreaksAndBlanksInTheNumbersAreTolerated) {
    std::string xml = rsa_test::PublicKeyXml();
    xml.insert(xml.find("</Modulus>") - 20, "\n  ");
    xml.insert(xml.find("<Modulus>") + 9, " ");
    auto key = RsaPublicKey::FromXml("<?xml version=\"1.0\"?>\n" + xml + "\n");
    ASSERT_TRUE(key);
    auto sealed = key->Encrypt("x");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(rsa_test::Decrypt(*sealed), "x");
}

TEST(RsaTest, UnusableKeysAreRefusedWithAReason) {
    const std::string def = rsa_test::PublicKeyXml();
    const std::string modulus =
        def.substr(def.find("<Modulus>") + 9, def.find("</Modulus>") - def.find("<Modulus>") - 9);
    // 512 bits, all ones: a modulus too small to be used.
    const std::string small = platform::Base64::Encode(std::vector<uint8_t>(64, 0xff));
    struct Case {
        const char* what;
        std::string xml;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"no element", "AQAB"},
        {"no exponent", "<RSAKeyValue><Modulus>" + modulus + "</Modulus></RSAKeyValue>"},
        {"no modulus", "<RSAKeyValue><Exponent>AQAB</Exponent></RSAKeyValue>"},
        {"two moduli", "<RSAKeyValue><Modulus>" + modulus + "</Modulus><Modulus>" + modulus +
                           "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"},
        {"unclosed", "<RSAKeyValue><Modulus>" + modulus + "<Exponent>AQAB</Exponent>"},
        {"not Base64", Xml("!!!!", "AQAB")},
        {"small modulus", Xml(small, "AQAB")},
        {"even exponent", Xml(modulus, "AQAA")},
        {"exponent one", Xml(modulus, "AQ==")},
        {"huge exponent", Xml(modulus, platform::Base64::Encode(std::vector<uint8_t>(9, 0xff)))},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(RsaPublicKey::FromXml(c.xml, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

}  // namespace
