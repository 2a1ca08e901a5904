/*
 * Holds an int as its sum with a random key from 1 to 999. The operators widen the plain values to
 * 64 bits, compute there and cut the result back to 32, so no step overflows a signed int.
 */
#include "framework/secure_int.h"

#include <random>
#include <stdexcept>

#include "platform/culture.h"

namespace brisvel {

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// Arithmetic wraps like 32-bit ints rather than overflowing.
int32_t Wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
}  // namespace

SecureInt::SecureInt(int32_t v)
    : encryptionKey(std::uniform_int_distribution<int32_t>(1, 999)(Rng())), value(0) {
    Set(v);
}

std::string SecureInt::ToString() const { return std::to_string(Value()); }

std::string SecureInt::Format() const { return platform::FormatGrouped(Value()); }

SecureInt operator+(const SecureInt& a, const SecureInt& b) {
    return SecureInt(Wrap(int64_t(a.Value()) + b.Value()));
}
SecureInt operator-(const SecureInt& a, const SecureInt& b) {
    return SecureInt(Wrap(int64_t(a.Value()) - b.Value()));
}
SecureInt operator*(const SecureInt& a, const SecureInt& b) {
    return SecureInt(Wrap(int64_t(a.Value()) * b.Value()));
}
SecureInt operator/(const SecureInt& a, const SecureInt& b) {
    if (b.Value() == 0) throw std::domain_error("Attempted to divide by zero.");
    // The wide division also covers -2147483648 / -1, whose result does not fit 32 bits and wraps
    // to -2147483648.
    return SecureInt(Wrap(int64_t(a.Value()) / b.Value()));
}

}  // namespace brisvel
