/*
 * Checks that the masked integer and float give back the numbers put into them, calculate on those
 * numbers and not on the masked form, and print them by the right language rules. Keys are random,
 * so the round trips are repeated many times.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/secure_float.h"
#include "framework/secure_int.h"
#include "platform/culture.h"

namespace {

using brisvel::SecureFloat;
using brisvel::SecureInt;

TEST(SecureIntTest, HoldsTheNumberBehindARandomKey) {
    for (int i = 0; i < 200; ++i) {
        SecureInt s(5);
        EXPECT_EQ(s.Value(), 5);
        // The masked form is the number plus its key: 5 + 1 = 6 at the least and 5 + 999 = 1004 at
        // the most.
        EXPECT_GE(s.value, 6);
        EXPECT_LE(s.value, 1004);
    }
    SecureInt s(INT32_MAX);  // the masked form wraps
    EXPECT_EQ(s.Value(), INT32_MAX);
    const int32_t key = s.encryptionKey;
    s.Set(-40);
    EXPECT_EQ(s.Value(), -40);
    EXPECT_EQ(s.encryptionKey, key);
}

TEST(SecureIntTest, ArithmeticIsOnTheRepresentedNumbers) {
    EXPECT_EQ((SecureInt(7) / 2).Value(), 3);
    // Division drops the fraction towards zero, so -3.5 becomes -3 and not -4.
    EXPECT_EQ((SecureInt(-7) / 2).Value(), -3);
    EXPECT_EQ((SecureInt(7) + SecureInt(5)).Value(), 12);
    EXPECT_EQ((SecureInt(7) - 10).Value(), -3);
    EXPECT_EQ((SecureInt(-6) * SecureInt(7)).Value(), -42);
    EXPECT_THROW(SecureInt(1) / 0, std::domain_error);
    platform::Culture::SetDevice("de_DE.UTF-8");
    EXPECT_EQ(SecureInt(-1234567).Format(), "-1.234.567");
    EXPECT_EQ(SecureInt(-1234567).ToString(), "-1234567");
    // The device language outlives the test, so it is put back for the tests that follow.
    platform::Culture::SetDevice("C");
}

TEST(SecureFloatTest, ReadsBackExactlyTheFloatPutIn) {
    for (float v : {0.1f, -3.75e-20f, 123456.789f, 1e30f, 0.f}) {
        for (int i = 0; i < 50; ++i) {
            SecureFloat s(v);
            EXPECT_EQ(s.Value(), v);
            EXPECT_GE(s.encryptionKey, 1.f);
            EXPECT_LE(s.encryptionKey, 1000.f);
        }
    }
    EXPECT_FLOAT_EQ((SecureFloat(1.5f) * 4.f).Value(), 6.f);
    EXPECT_FLOAT_EQ((SecureFloat(1.f) - SecureFloat(0.25f)).Value(), 0.75f);
    platform::Culture::SetDevice("de_DE.UTF-8");
    EXPECT_EQ(SecureFloat(2.5f).ToString(), "2,5");
    // The dot groups thousands here: 12345.6 is rounded to 12346 before grouping.
    EXPECT_EQ(SecureFloat(12345.6f).Format(), "12.346");
    platform::Culture::SetDevice("C");
}

}  // namespace
