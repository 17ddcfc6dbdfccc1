#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/testing/TestCertificates.h"
#include "support/TempFolder.h"

namespace testsupport {

// A certificate authority made for the test and trusted by every HTTPS exchange
// while it lives: its certificate is the file SSL_CERT_FILE names (OpenSSL's
// convention for a replaced trust store, which the engine's client honours).
class TrustedTestAuthority {
public:
    TrustedTestAuthority() {
        authority_.WriteCertificate(file_);
        ::setenv("SSL_CERT_FILE", file_.c_str(), 1);
    }
    ~TrustedTestAuthority() { ::unsetenv("SSL_CERT_FILE"); }
    TrustedTestAuthority(const TrustedTestAuthority&) = delete;
    TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;

    [[nodiscard]] engine::testing::TestCertificate Issue(const engine::testing::CertificateSpec& spec = {}) const {
        return authority_.Issue(spec);
    }

private:
    engine::testing::TestCertificateAuthority authority_;
    TempFolder folder_;
    std::filesystem::path file_ = folder_.Path() / "ca.pem";
};

}  // namespace testsupport
