/*
 * Compares a certificate's serial number with a pinned one as hexadecimal text, once both are in
 * upper case and without leading zeros.
 */
#include "PinnedSerial.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>

#include <cctype>
#include <memory>
#include <string>

namespace engine {
namespace {

// "0a1b" becomes "A1B". The last digit stays, so "00" becomes "0" and not an empty text.
std::string Normalized(std::string_view hex) {
    while (hex.size() > 1 && hex.front() == '0') hex.remove_prefix(1);
    std::string upper(hex);
    for (char& digit : upper) digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
    return upper;
}

}  // namespace

bool SerialMatches(X509* certificate, std::string_view pinned) {
    if (pinned.empty()) return false;
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(ASN1_INTEGER_to_BN(X509_get_serialNumber(certificate), nullptr),
                                                       BN_free);
    if (!serial) return false;
    // BN_bn2hex writes whole bytes, so a leading zero can appear here; its result is ours to
    // release with OPENSSL_free.
    char* hex = BN_bn2hex(serial.get());
    if (hex == nullptr) return false;
    const bool matches = Normalized(hex) == Normalized(pinned);
    OPENSSL_free(hex);
    return matches;
}

}  // namespace engine
