#pragma once

#include <QByteArray>

#include <memory>

struct ssl_ctx_st;

namespace orx::test {

// A self-signed certificate for 127.0.0.1, made in memory, and a server context that presents it.
class LoopbackTlsIdentity {
public:
    LoopbackTlsIdentity();
    ~LoopbackTlsIdentity();
    LoopbackTlsIdentity(const LoopbackTlsIdentity&) = delete;
    LoopbackTlsIdentity& operator=(const LoopbackTlsIdentity&) = delete;

    ssl_ctx_st* context() const { return context_.get(); }
    // What a client must trust to accept the server.
    const QByteArray& certificatePem() const { return certificatePem_; }

private:
    struct ContextFree {
        void operator()(ssl_ctx_st* context) const;
    };
    std::unique_ptr<ssl_ctx_st, ContextFree> context_;
    QByteArray certificatePem_;
};

}  // namespace orx::test
