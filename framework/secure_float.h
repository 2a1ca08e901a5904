#pragma once
// A float kept in memory in a disguised form. The float's bits are mixed with the bits of a
// random key rather than added to it: adding would round, and the number read back would not be
// the number put in.
#include <cstdint>
#include <string>

namespace brisvel {

struct SecureFloat {
    float encryptionKey;
    uint32_t value;

    SecureFloat(float v = 0.f);

    float Value() const;
    void Set(float v);

    // Default text form with the device's decimal separator.
    std::string ToString() const;
    // Rounded to a whole number and grouped in the device's number format.
    std::string Format() const;

    friend SecureFloat operator+(const SecureFloat& a, const SecureFloat& b);
    friend SecureFloat operator-(const SecureFloat& a, const SecureFloat& b);
    friend SecureFloat operator*(const SecureFloat& a, const SecureFloat& b);
    friend SecureFloat operator/(const SecureFloat& a, const SecureFloat& b);
    friend SecureFloat operator+(const SecureFloat& a, float b) { return a + SecureFloat(b); }
    friend SecureFloat operator-(const SecureFloat& a, float b) { return a - SecureFloat(b); }
    friend SecureFloat operator*(const SecureFloat& a, float b) { return a * SecureFloat(b); }
    friend SecureFloat operator/(const SecureFloat& a, float b) { return a / SecureFloat(b); }
};

}  // namespace brisvel
