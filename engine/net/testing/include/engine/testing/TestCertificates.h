#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// A private key and its certificate, both PEM text.
struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;
};

// What a made certificate says of itself.
struct CertificateSpec {
    std::string commonName = "localhost";
    std::vector<std::string> dnsNames{"localhost"};
    std::string serialHex = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";
    long validFromSeconds = -3600;  // relative to now
    long validToSeconds = 30L * 24 * 3600;
};

// A certificate authority made in memory for a test: it issues server
// certificates, and its own certificate is what the client is told to trust.
class TestCertificateAuthority {
public:
    explicit TestCertificateAuthority(const std::string& name = "Gift Carver Test CA");
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    [[nodiscard]] TestCertificate Issue(const CertificateSpec& spec) const;
    [[nodiscard]] const std::string& CertificatePem() const { return self_.certificatePem; }
    // Writes the authority's certificate to `file` (for the client's trusted set).
    void WriteCertificate(const std::filesystem::path& file) const;

    // A certificate signed by its own key, which no trusted set holds.
    [[nodiscard]] static TestCertificate SelfSigned(const CertificateSpec& spec);

private:
    struct Keys;
    std::unique_ptr<Keys> keys_;
    TestCertificate self_;
};

}  // namespace engine::testing
