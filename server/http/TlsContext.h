#pragma once

#include <string>

using SSL_CTX = struct ssl_ctx_st;

namespace server::http {

// The server's TLS settings: its certificate chain and key, TLS 1.2 or newer.
class TlsContext {
public:
    // Throws std::runtime_error when the files cannot be used.
    TlsContext(const std::string& certFile, const std::string& keyFile);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    SSL_CTX* get() const { return ctx_; }

private:
    SSL_CTX* ctx_ = nullptr;
};

}  // namespace server::http
