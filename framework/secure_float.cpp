/*
 * Holds a float as its bits XORed with the bits of a random key, so reading it back restores
 * exactly what was set. The constructor draws the key once and Set reuses it, while the operators
 * work on the plain values and return a new object with a key of its own.
 */
#include "framework/secure_float.h"

#include <bit>
#include <cmath>
#include <random>

#include "platform/culture.h"

namespace brisvel {

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
}  // namespace

SecureFloat::SecureFloat(float v)
    : encryptionKey(
          std::uniform_real_distribution<float>(1.f, std::nextafter(1000.f, 2000.f))(Rng())),
      value(0) {
    Set(v);
}

float SecureFloat::Value() const {
    return std::bit_cast<float>(value ^ std::bit_cast<uint32_t>(encryptionKey));
}

void SecureFloat::Set(float v) {
    // With key 1 (0x3F800000), 2 (0x40000000) is held as 0x7F800000; the same XOR in Value undoes
    // it.
    value = std::bit_cast<uint32_t>(v) ^ std::bit_cast<uint32_t>(encryptionKey);
}

std::string SecureFloat::ToString() const {
    std::string text = platform::Invariant::ToString(Value());
    const std::string& sep = platform::Culture::Device().decimalSeparator;
    // The invariant form has at most one '.', and text without one is left alone.
    if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, sep);
    return text;
}

std::string SecureFloat::Format() const {
    float v = Value();
    // llround needs a result that fits 64 bits, so infinities, NaN and huge values take the plain
    // text form instead. Halves round away from zero: 2.5 becomes 3.
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18f) return ToString();
    return platform::FormatGrouped(std::llround(double(v)));
}

SecureFloat operator+(const SecureFloat& a, const SecureFloat& b) { return a.Value() + b.Value(); }
SecureFloat operator-(const SecureFloat& a, const SecureFloat& b) { return a.Value() - b.Value(); }
SecureFloat operator*(const SecureFloat& a, const SecureFloat& b) { return a.Value() * b.Value(); }
SecureFloat operator/(const SecureFloat& a, const SecureFloat& b) { return a.Value() / b.Value(); }

}  // namespace brisvel
