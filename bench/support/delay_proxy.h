#pragma once
// A slow link to a database server, for the benchmarks: a proxy on a Unix
// socket that passes every exchange on to the server's own socket, holding
// what the client sends for a fixed delay first, so that each round trip to
// the server takes that much longer (as a server in another building does).
// What the server answers goes back at once. It runs in a thread of its own
// from construction to destruction.
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace bench_support {

class DelayProxy {
public:
    // Listens on listen_path and connects each client to server_path.
    DelayProxy(const QString& listen_path, const QString& server_path, int delay_ms);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    int delay_ms() const { return delay_ms_; }
    // How many times data from a client was held (the round trips slowed).
    long long exchanges() const { return exchanges_; }

private:
    void run();

    QString listen_path_;
    QString server_path_;
    int delay_ms_;
    int listener_ = -1;
    int wake_[2] = {-1, -1}; // written to stop the thread
    std::atomic<long long> exchanges_{0};
    std::thread thread_;
};

} // namespace bench_support
