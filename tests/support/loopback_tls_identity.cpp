#include "loopback_tls_identity.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace orx::test {
namespace {

// A unique_ptr deleter that calls the OpenSSL free function given as the template argument.
template <auto Free>
struct OpenSslFree {
    template <typename T>
    void operator()(T* object) const { Free(object); }
};
using Key = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, OpenSslFree<X509_free>>;
using Memory = std::unique_ptr<BIO, OpenSslFree<BIO_free>>;

constexpr long kValiditySeconds = 24 * 60 * 60;

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject, and its public key must already be set so that
    // the "hash" subject key identifier can be computed.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "X509V3_EXT_conf_nid failed");
    // X509_add_ext keeps its own copy, so the extension made here is freed right after.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

Certificate selfSigned(EVP_PKEY* key) {
    Certificate certificate(X509_new());
    X509* const c = certificate.get();
    // Version value 2 means X.509 v3, which is what allows extensions.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    // Backdating by a day allows for small clock differences between the server and the client.
    X509_gmtime_adj(X509_getm_notBefore(c), -kValiditySeconds);
    X509_gmtime_adj(X509_getm_notAfter(c), kValiditySeconds);
    X509_set_pubkey(c, key);
    X509_NAME* const name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(c, name);
    addExtension(c, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(c, NID_subject_key_identifier, "hash");
    addExtension(c, NID_subject_alt_name, "IP:127.0.0.1");
    require(X509_sign(c, key, EVP_sha256()) > 0, "X509_sign failed");
    return certificate;
}

QByteArray pemOf(X509* certificate) {
    const Memory memory(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(memory.get(), certificate);
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &data);
    return QByteArray(data, size);
}

}  // namespace

void LoopbackTlsIdentity::ContextFree::operator()(ssl_ctx_st* context) const {
    SSL_CTX_free(context);
}

LoopbackTlsIdentity::LoopbackTlsIdentity() : context_(SSL_CTX_new(TLS_server_method())) {
    const Key key(EVP_EC_gen("P-256"));
    // The context and the key are checked together, and a failure of either throws before any
    // certificate is made.
    require(context_ && key, "cannot make a TLS key");
    const Certificate certificate = selfSigned(key.get());
    require(SSL_CTX_use_certificate(context_.get(), certificate.get()) == 1, "SSL_CTX_use_certificate failed");
    require(SSL_CTX_use_PrivateKey(context_.get(), key.get()) == 1, "SSL_CTX_use_PrivateKey failed");
    // The SSL_CTX holds its own references to the certificate and key, so the local owners can
    // free theirs when the constructor returns.
    certificatePem_ = pemOf(certificate.get());
}

LoopbackTlsIdentity::~LoopbackTlsIdentity() = default;

}  // namespace orx::test
