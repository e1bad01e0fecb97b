#pragma once
// A self-signed certificate for one host (an IP address or a name), made fresh for a test run so that no key
// is ever committed.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace testing_support {

struct PkeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Deleter {
    void operator()(X509* x) const { X509_free(x); }
};

struct TestCertificate {
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key;
    std::unique_ptr<X509, X509Deleter> certificate;  // its subject names the host (and only that)
    std::string pem;                                 // the certificate, for a client to trust

    // Null members when OpenSSL refuses.
    static TestCertificate make(const std::string& host = "127.0.0.1");
};

}  // namespace testing_support
