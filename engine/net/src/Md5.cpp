/*
 * Hashes the text with one OpenSSL call and writes each digest byte as two digits, high half
 * first.
 */
#include "engine/Md5.h"

#include <openssl/evp.h>

#include <array>

namespace engine {

std::string Md5UpperHex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // A digest that fails gives an empty string instead of 32 digits.
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace engine
