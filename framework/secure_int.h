#pragma once
// A 32-bit int kept in memory in a disguised form (value + a random key), so a memory scanner
// does not find the plain number.
#include <cstdint>
#include <string>

namespace brisvel {

struct SecureInt {
    int32_t encryptionKey;
    int32_t value;

    SecureInt(int32_t v = 0);

    int32_t Value() const { return int32_t(uint32_t(value) - uint32_t(encryptionKey)); }
    void Set(int32_t v) { value = int32_t(uint32_t(encryptionKey) + uint32_t(v)); }

    std::string ToString() const;
    // Grouped in the device's number format ("12,345").
    std::string Format() const;

    // Plain results of the represented numbers, each with a fresh key. Division truncates toward
    // zero; dividing by zero throws std::domain_error.
    friend SecureInt operator+(const SecureInt& a, const SecureInt& b);
    friend SecureInt operator-(const SecureInt& a, const SecureInt& b);
    friend SecureInt operator*(const SecureInt& a, const SecureInt& b);
    friend SecureInt operator/(const SecureInt& a, const SecureInt& b);
    friend SecureInt operator+(const SecureInt& a, int32_t b) { return a + SecureInt(b); }
    friend SecureInt operator-(const SecureInt& a, int32_t b) { return a - SecureInt(b); }
    friend SecureInt operator*(const SecureInt& a, int32_t b) { return a * SecureInt(b); }
    friend SecureInt operator/(const SecureInt& a, int32_t b) { return a / SecureInt(b); }
};

}  // namespace brisvel
