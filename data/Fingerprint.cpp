/*
 * Folds bytes one by one into a running hash, so the order of Add calls matters.
 */
#include "data/Fingerprint.h"

#include <cstdio>

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ULL;

}  // namespace

void Fingerprint::Add(std::string_view bytes) {
    for (const unsigned char c : bytes) {
        hash_ ^= c;
        hash_ *= kPrime;
    }
    // XOR with zero changes nothing, so only the multiplication remains.
    hash_ *= kPrime;  // the separator: a zero byte
}

std::string Fingerprint::Hex() const {
    // Sixteen digits plus the terminating null.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash_));
    return digits;
}
