/*
 * Runs a small HTTP or HTTPS server on a background thread, so a test can script its replies and
 * inspect the requests that reached it. The constructor makes the certificate when TLS is asked
 * for, binds a port and starts the listener. Handler threads and the test then meet in Impl, whose
 * mutex and condition variable carry arrivals one way and replies or releases the other. Stop
 * wakes held handlers before joining the listener.
 */
#include "tests/support/LoopbackServer.h"

#include <algorithm>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A throwaway certificate for 127.0.0.1, signed by its own key.
std::pair<X509*, EVP_PKEY*> SelfSigned() {
    // The caller owns both returned objects and frees them.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago, so a slight clock difference doesn't make it "not yet valid", until
    // an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // The field counts from zero, so 2 means X.509 v3, the version that allows the extensions
    // added below.
    X509_set_version(cert, 2);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers every field and extension set above.
    X509_sign(cert, key, EVP_sha256());
    return {cert, key};
}

std::string Pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO, so they are copied before it is freed.
    std::string out(data, static_cast<size_t>(n));
    BIO_free(bio);
    return out;
}

}  // namespace

struct LoopbackServer::Impl {
    explicit Impl(bool tls) {
        if (tls) {
            auto [cert, key] = SelfSigned();
            pem = Pem(cert);
            server = std::make_unique<httplib::SSLServer>(cert, key);
            // The server's TLS context holds its own references, so these can go.
            X509_free(cert);
            EVP_PKEY_free(key);
        } else {
            server = std::make_unique<httplib::Server>();
        }
    }
    std::unique_ptr<httplib::Server> server;
    std::string pem;
    bool tls = false;
    std::thread thread;
    int port = 0;
    // Guards the request record, the reply settings and the hold and stop flags; port, pem and tls
    // are fixed before the thread starts and are read without it.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<Seen> seen;
    int status = 200;
    std::string body = "ok";
    size_t bodySize = 0;
    bool hold = false;
    bool released = false;
    std::chrono::milliseconds holdLimit{0};
    bool stopped = false;
};

LoopbackServer::LoopbackServer(bool tls, int keepAlive) : impl_(std::make_unique<Impl>(tls)) {
    Impl& m = *impl_;
    m.tls = tls;
    // A held request occupies its worker, so up to 16 can wait at once.
    m.server->new_task_queue = [] { return new httplib::ThreadPool(16); };
    // By default one request a connection, so stopping never waits for an idle keep-alive
    // connection.
    m.server->set_keep_alive_max_count(static_cast<size_t>(std::max(1, keepAlive)));
    if (keepAlive > 1) m.server->set_keep_alive_timeout(1);
    m.server->Get(R"(/.*)", [&m](const httplib::Request& req, httplib::Response& res) {
        int status;
        std::string body;
        {
            std::unique_lock lock(m.mutex);
            // Noted before any hold, so WaitFor can see a request that is still unanswered.
            m.seen.push_back({req.path, req.target, req.remote_port});
            m.changed.notify_all();
            // The wait gives up the mutex, and the reply is read only afterwards: a SetReply made
            // during the hold applies to the held requests too.
            if (m.hold) m.changed.wait_for(lock, m.holdLimit, [&m] { return m.released || m.stopped; });
            status = m.status;
            body = m.bodySize ? std::string(m.bodySize, 'x') : m.body;
        }
        res.status = status;
        res.set_content(body, "text/plain");
    });
    m.port = m.server->bind_to_any_port("127.0.0.1");
    if (m.port <= 0) throw std::runtime_error("the loopback server found no port");
    m.thread = std::thread([&m] { m.server->listen_after_bind(); });
    while (!m.server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Stop() {
    Impl& m = *impl_;
    {
        std::lock_guard lock(m.mutex);
        // Lets the destructor follow an explicit Stop.
        if (m.stopped) return;
        m.stopped = true;
        m.changed.notify_all();
    }
    // Outside the lock, since woken handlers need the mutex to finish before the join can return.
    m.server->stop();
    if (m.thread.joinable()) m.thread.join();
}

int LoopbackServer::port() const { return impl_->port; }

const std::string& LoopbackServer::certificatePem() const { return impl_->pem; }

std::string LoopbackServer::base() const {
    return (impl_->tls ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(impl_->port);
}

void LoopbackServer::SetReply(int status, std::string body) {
    std::lock_guard lock(impl_->mutex);
    impl_->status = status;
    impl_->body = std::move(body);
    // A nonzero size takes precedence over the text, so it is cleared here.
    impl_->bodySize = 0;
}

void LoopbackServer::SetBodySize(size_t bytes) {
    std::lock_guard lock(impl_->mutex);
    impl_->status = 200;
    impl_->bodySize = bytes;
}

void LoopbackServer::Hold(std::chrono::milliseconds limit) {
    std::lock_guard lock(impl_->mutex);
    impl_->hold = true;
    // Re-arms the hold after an earlier Release, which otherwise lets later requests straight
    // through.
    impl_->released = false;
    impl_->holdLimit = limit;
}

void LoopbackServer::Release() {
    std::lock_guard lock(impl_->mutex);
    impl_->released = true;
    impl_->changed.notify_all();
}

std::vector<LoopbackServer::Seen> LoopbackServer::seen() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->seen;
}

size_t LoopbackServer::count() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->seen.size();
}

bool LoopbackServer::WaitFor(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl_->mutex);
    // Counts from the server's start, not from this call: after two requests, waiting for one more
    // takes n = 3.
    return impl_->changed.wait_for(lock, limit, [&] { return impl_->seen.size() >= n; });
}
