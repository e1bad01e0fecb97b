/*
 * Builds a self-signed X.509 certificate with OpenSSL in memory: a new P-256 key, the fields, two
 * extensions, then the signature and a PEM copy. The signature covers all the rest, so it comes
 * last. Any checked step that fails yields an empty TestCertificate, and its smart pointers free
 * what had been made.
 */
#include "engine/platform/test_certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace testing_support {

namespace {

bool addExtension(X509* x, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // x is passed as both issuer and subject, as fits a self-signed certificate.
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    bool ok = ext && X509_add_ext(x, ext, -1) == 1;
    // X509_add_ext() stores a copy, so this one is still ours to free; freeing null does nothing.
    X509_EXTENSION_free(ext);
    return ok;
}

std::string toPem(X509* x) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, x);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so it is copied before BIO_free().
    std::string pem(data, std::size_t(size));
    BIO_free(bio);
    return pem;
}

}  // namespace

TestCertificate TestCertificate::make(const std::string& host) {
    TestCertificate c;
    c.key.reset(EVP_EC_gen("P-256"));
    c.certificate.reset(X509_new());
    X509* x = c.certificate.get();
    if (!c.key || !x) return {};
    X509_set_version(x, 2);  // version 3, for the extensions
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from a minute ago, so a slightly slow clock does not reject it, until a day from now.
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, c.key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1,
                               0);
    X509_set_issuer_name(x, name);
    bool numeric = host.find_first_not_of("0123456789.") == std::string::npos;
    std::string altName = (numeric ? "IP:" : "DNS:") + host;
    bool ok = addExtension(x, NID_subject_alt_name, altName.c_str()) &&
              addExtension(x, NID_basic_constraints, "critical,CA:TRUE") && X509_sign(x, c.key.get(), EVP_sha256()) > 0;
    if (!ok) return {};
    c.pem = toPem(x);
    return c;
}

}  // namespace testing_support
