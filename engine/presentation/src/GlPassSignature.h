#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// A fingerprint (64-bit FNV-1a) of everything a pass into a texture draws: when
// it equals the one the texture was last drawn with, the texture already holds
// that picture and the pass is skipped. Under a software renderer the shadow
// and the gift camera's texture would otherwise cost several milliseconds a
// frame to draw the same picture again.
class GlPassSignature {
public:
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= kPrime;
        }
    }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "a signature adds plain values");
        AddBytes(&value, sizeof value);
    }
    template <typename T>
    void AddAll(const std::vector<T>& values) {
        Add(values.size());
        if (!values.empty()) AddBytes(values.data(), values.size() * sizeof(T));
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace engine
