/*
 * Builds an OpenSSL server context from a certificate chain and a PEM key, and owns it until
 * destruction.
 */
#include "server/http/TlsContext.h"

#include <openssl/ssl.h>

#include <stdexcept>

namespace server::http {

TlsContext::TlsContext(const std::string& certFile, const std::string& keyFile) {
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (!ctx_) throw std::runtime_error("TLS is not available");
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx_, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    // The last check confirms that the key belongs to the certificate, so it must follow both
    // loads.
    if (SSL_CTX_use_certificate_chain_file(ctx_, certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx_, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx_) != 1) {
        // A constructor that throws never reaches the destructor, so the context is freed here.
        SSL_CTX_free(ctx_);
        throw std::runtime_error("the TLS certificate or key cannot be used");
    }
}

TlsContext::~TlsContext() {
    SSL_CTX_free(ctx_);
}

}  // namespace server::http
