#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A real HTTP server (cpp-httplib) on 127.0.0.1, on a free port, in a thread of its own. It notes
// every request as it arrives and answers as set: a status and body, a body of a given size, or
// nothing until released.
class LoopbackServer {
  public:
    struct Seen {
        std::string path;    // "/rt-revenue-api/"
        std::string target;  // the request target as sent: path and raw query
        int remotePort = 0;  // the client's end of the connection it came on
    };

    // With `tls`, it speaks HTTPS with a fresh self-signed certificate (one no client trusts).
    // With `keepAlive` above 1, a connection serves that many requests before it is closed.
    explicit LoopbackServer(bool tls = false, int keepAlive = 1);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    // With TLS: the server's certificate (PEM), for a client that is to trust it.
    const std::string& certificatePem() const;
    // "http://127.0.0.1:<port>" ("https://…" with TLS)
    std::string base() const;

    void SetReply(int status, std::string body);
    // Answers 200 with a body of `bytes` bytes.
    void SetBodySize(size_t bytes);
    // Requests wait (at most `limit`) until Release; each is noted when it arrives.
    void Hold(std::chrono::milliseconds limit = std::chrono::seconds(20));
    void Release();

    std::vector<Seen> seen() const;
    size_t count() const;
    // Waits until at least n requests have arrived; false when `limit` passed first.
    bool WaitFor(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    // Stops serving; afterwards its port refuses connections.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
