/*
 * Makes keys and certificates in memory with OpenSSL for tests that need a server certificate of a
 * given name, serial number or age. MakeCertificate fills in the basic fields, its callers set the
 * issuer and add the extensions, and Sign comes last because the signature covers everything set
 * before it. An authority signs its own certificate in the constructor and uses the same key for
 * those it issues; SelfSigned works without an authority.
 */
#include "engine/testing/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <stdexcept>

namespace engine::testing {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertificatePtr = std::unique_ptr<X509, decltype(&X509_free)>;

KeyPtr MakeKey() {
    KeyPtr key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key) throw std::runtime_error("no test key");
    return key;
}

// `value` is in OpenSSL's configuration syntax. The context lets OpenSSL work out values such as
// "hash" from the certificates themselves, so the subject's public key must be set before this is
// called.
void AddExtension(X509* certificate, X509* issuer, int id, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value.c_str());
    if (extension == nullptr) throw std::runtime_error("bad test certificate extension " + value);
    // X509_add_ext adds a copy at the end (-1), so the extension built here still has to be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

CertificatePtr MakeCertificate(const CertificateSpec& spec, EVP_PKEY* key) {
    CertificatePtr certificate(X509_new(), X509_free);
    // Versions count from zero: 2 stands for X.509 version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    BIGNUM* serial = nullptr;
    // Given a null pointer, BN_hex2bn allocates the number; it is ours to free once its value is
    // in the certificate.
    BN_hex2bn(&serial, spec.serialHex.c_str());
    BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate.get()));
    BN_free(serial);
    // Both offsets count from now, so a negative validToSeconds makes a certificate that has
    // already expired.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), spec.validFromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), spec.validToSeconds);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(spec.commonName.c_str()), -1, -1, 0);
    X509_set_pubkey(certificate.get(), key);
    return certificate;
}

void Sign(X509* certificate, EVP_PKEY* key) {
    if (X509_sign(certificate, key, EVP_sha256()) <= 0) throw std::runtime_error("test certificate not signed");
}

std::string Pem(X509* certificate) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(bio.get(), certificate);
    char* data = nullptr;
    // `data` points into the BIO's own buffer, so the text is copied into the result before the
    // BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return {data, static_cast<std::size_t>(size)};
}

std::string Pem(EVP_PKEY* key) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    // With no cipher and no passphrase the key is written unencrypted, and the server can load it
    // without a prompt.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return {data, static_cast<std::size_t>(size)};
}

void AddServerExtensions(X509* certificate, X509* issuer, const CertificateSpec& spec) {
    std::string names;
    // The names "a" and "b" become "DNS:a,DNS:b"; with an empty list the extension is left out.
    for (const std::string& dns : spec.dnsNames) names += (names.empty() ? "DNS:" : ",DNS:") + dns;
    if (!names.empty()) AddExtension(certificate, issuer, NID_subject_alt_name, names);
    AddExtension(certificate, issuer, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(certificate, issuer, NID_ext_key_usage, "serverAuth");
}

}  // namespace

struct TestCertificateAuthority::Keys {
    KeyPtr key{nullptr, EVP_PKEY_free};
    CertificatePtr certificate{nullptr, X509_free};
};

TestCertificateAuthority::TestCertificateAuthority(const std::string& name) : keys_(std::make_unique<Keys>()) {
    keys_->key = MakeKey();
    // Only the common name, serial number and dates matter here; the default DNS names stay
    // unused, since an authority gets no server extensions.
    CertificateSpec spec;
    spec.commonName = name;
    spec.serialHex = "01";
    spec.validToSeconds = 365L * 24 * 3600;
    keys_->certificate = MakeCertificate(spec, keys_->key.get());
    X509* certificate = keys_->certificate.get();
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Issue's "keyid:always" reads this identifier from the authority's certificate to fill in the
    // issued one's authority key identifier.
    AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    Sign(certificate, keys_->key.get());
    self_ = {Pem(certificate), Pem(keys_->key.get())};
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

TestCertificate TestCertificateAuthority::Issue(const CertificateSpec& spec) const {
    KeyPtr key = MakeKey();
    CertificatePtr certificate = MakeCertificate(spec, key.get());
    // The issuer must equal the authority's subject name, or a client could not link the two into
    // a chain.
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(keys_->certificate.get()));
    AddServerExtensions(certificate.get(), keys_->certificate.get(), spec);
    AddExtension(certificate.get(), keys_->certificate.get(), NID_authority_key_identifier, "keyid:always");
    // Signed with the authority's key, while the key returned is the new certificate's own.
    Sign(certificate.get(), keys_->key.get());
    return {Pem(certificate.get()), Pem(key.get())};
}

// Replaces a file that is already there, and writes the certificate alone without the authority's
// key.
void TestCertificateAuthority::WriteCertificate(const std::filesystem::path& file) const {
    std::ofstream(file, std::ios::binary) << self_.certificatePem;
}

TestCertificate TestCertificateAuthority::SelfSigned(const CertificateSpec& spec) {
    KeyPtr key = MakeKey();
    CertificatePtr certificate = MakeCertificate(spec, key.get());
    // Subject and issuer are the same name, so the chain begins and ends with this certificate.
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate.get()));
    AddServerExtensions(certificate.get(), certificate.get(), spec);
    Sign(certificate.get(), key.get());
    return {Pem(certificate.get()), Pem(key.get())};
}

}  // namespace engine::testing
