#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 64-bit FNV-1a digest of some texts, to tell a damaged or changed file from
// the one that was written. Not a guard against someone who means to forge it.
class Fingerprint {
public:
    // Adds `bytes`, then a separator, so that "ab" + "c" and "a" + "bc" differ.
    void Add(std::string_view bytes);
    // The digest as 16 hexadecimal digits.
    [[nodiscard]] std::string Hex() const;

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};
