// Arbitrary bytes against the Fernet opener and the bandit answer behind it. The first byte
// picks what the rest is: a token text; a token's bytes given a valid HMAC, so the opener's
// checks past the HMAC are reached; or an answer sealed as the service would send it, which
// the bandit client must open, read and report, or refuse with an error line. Nothing may
// crash, leak or hang, and what opens must seal and open again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <openssl/hmac.h>

#include "engine/core/log.h"
#include "framework/secure_prefs.h"
#include "platform/fernet.h"
#include "services/bandit/mab_controller.h"

namespace {

const platform::FernetKey& Key() {
    static const platform::FernetKey key =
        *platform::FernetKey::FromText(moxo::MABController::kDefaultKey);
    return key;
}

constexpr platform::Fernet::Iv kIv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void OpenText(const std::string& token) {
    auto opened = platform::Fernet::Open(Key(), token);
    if (!opened) {
        if (opened.error.empty()) std::abort();
        return;
    }
    auto again =
        platform::Fernet::Open(Key(), platform::Fernet::Seal(Key(), *opened.plain, 1, kIv));
    if (!again || *again.plain != *opened.plain) std::abort();
}

void OpenSigned(const uint8_t* data, size_t size) {
    platform::Bytes token(data, data + size);
    unsigned char mac[32];
    unsigned int n = 0;
    HMAC(EVP_sha256(), Key().signing().data(), 16, data, size, mac, &n);
    token.insert(token.end(), mac, mac + n);
    OpenText(platform::Base64Url::Encode(token));
}

void ProcessAnswer(const std::string& answer) {
    moxo::MABController::ResetRunState();
    auto* local = moxo::MABController::LocalServices();
    local->attributionDeviceId = "fuzz-id";
    local->coreReady = answer.size() % 2 == 0;
    const std::string token = platform::Fernet::Seal(Key(), answer, 1, kIv);
    const std::string message = "{\"response\":\"" + platform::Base64::Encode(token) + "\"}";
    moxo::MABController::ProcessData(moxo::MABController::INTERSTITIAL_EXPERIMENT_NAME, message);
    if (!moxo::MABController::IsInitialized) std::abort();
    local->BecomeReady();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
    // An install of the second generation, so the prediction event is built too.
    brisvel::SecurePrefs::SetString(moxo::MABController::MABDeviceIDPrefsKey, "fuzz-id");
    brisvel::SecurePrefs::SetInt(moxo::MABController::MABVersionPrefsKey, 2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::Log::Clear();
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            OpenText(rest);
            break;
        case 1:
            OpenSigned(data + 1, size - 1);
            break;
        default:
            ProcessAnswer(rest);
            break;
    }
    return 0;
}
