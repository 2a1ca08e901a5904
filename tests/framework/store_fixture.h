#pragma once
// A store opened with two fixed keys, a clean log and the invariant culture.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "platform/culture.h"

namespace storetest {

inline const std::string kKey = "0123456789abcdefABCDEF0123456789";           // 32 bytes
inline const std::string kSerializeKey = "fedcba9876543210FEDCBA9876543210";  // 32 bytes

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Culture::SetDevice("C");
        brisvel::SecurePrefs::Init(kKey, kSerializeKey);
        brisvel::RemoteVars::Reset();
        engine::Log::Clear();
    }
    void TearDown() override {
        platform::Culture::SetDevice("C");
        brisvel::RemoteVars::Reset();
        brisvel::SecurePrefs::Reset();
    }
};

}  // namespace storetest
