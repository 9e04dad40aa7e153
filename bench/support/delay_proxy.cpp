/*
 * A Unix-socket proxy that delays each client's traffic to a server, run by one background thread.
 * The constructor binds the listening socket and a wake pipe, then starts run(). On each pass,
 * run() polls the pipe, the listener and both sockets of every Link. It accepts clients, each with
 * its own server connection. Client bytes wait in a queue until delay_ms_ has passed, then go to
 * the server; server bytes go straight back to the client. The destructor writes to the pipe to
 * stop the thread, then joins it before closing the descriptors run() uses.
 */
#include "bench/support/delay_proxy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench_support {
namespace {

using Clock = std::chrono::steady_clock;

// Throws unless the path fits with one byte left over; because a is zero-initialised, that byte
// keeps sun_path NUL-terminated after the memcpy.
sockaddr_un address_of(const QString& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    if (size_t(bytes.size()) >= sizeof(a.sun_path))
        throw std::runtime_error("socket path too long: " + bytes.toStdString());
    std::memcpy(a.sun_path, bytes.constData(), size_t(bytes.size()));
    return a;
}

// Keeps the existing flags and adds O_NONBLOCK, so read and send return EAGAIN instead of stalling
// the single proxy thread.
void set_non_blocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Data a client sent, held until due.
struct Held {
    // Steady-clock time from which these bytes may move on to to_server.
    Clock::time_point due;
    std::string bytes;
};

// One client's connection and the server connection made for it.
struct Link {
    int client = -1;
    int server = -1;
    // Chunks in arrival order; each gets now plus the same delay, so due times rise and only the
    // front needs checking.
    std::deque<Held> held;
    // Bytes waiting for their socket to accept them: due client data for the server, and server
    // answers for the client.
    std::string to_server, to_client;
    bool client_done = false, server_done = false;

    // Also runs when the server connect fails, which closes the accepted client so it sees its
    // connection end.
    ~Link() {
        ::close(client);
        ::close(server);
    }
    // Both directions finished: nothing more to pass on either way.
    bool finished() const {
        // Once the server side has ended and its answers are delivered, the link ends even if
        // client data is still held; that data is dropped.
        return (client_done && held.empty() && to_server.empty()) ||
               (server_done && to_client.empty());
    }
};

// Reads what fd has into out; false at its end or on an error.
bool read_into(int fd, std::string& out) {
    // At most 64 KiB per call; poll is level-triggered, so anything left is read on a later pass.
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        out.append(buffer, size_t(n));
        return true;
    }
    // EAGAIN and EINTR mean nothing to read yet, not an end; a 0 return (peer closed) or any other
    // error gives false.
    return n < 0 && (errno == EAGAIN || errno == EINTR);
}

// Writes as much of pending as fd takes now; false on an error.
bool write_from(int fd, std::string& pending) {
    if (pending.empty())
        return true;
    // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE in
    // the process.
    const ssize_t n = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL);
    if (n > 0) {
        // A partial send removes only the bytes taken; the rest stays for the next POLLOUT.
        pending.erase(0, size_t(n));
        return true;
    }
    return n < 0 && (errno == EAGAIN || errno == EINTR);
}

} // namespace

DelayProxy::DelayProxy(const QString& listen_path, const QString& server_path, int delay_ms)
    : listen_path_(listen_path), server_path_(server_path), delay_ms_(delay_ms) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un a = address_of(listen_path);
    ::unlink(a.sun_path);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listener_, 16) != 0 || ::pipe2(wake_, O_CLOEXEC) != 0)
        throw std::runtime_error("the delaying proxy cannot listen on " +
                                 listen_path.toStdString() + ": " + std::strerror(errno));
    set_non_blocking(listener_);
    // Started last, so run() sees listener_, wake_ and the paths already set; if anything above
    // throws, no thread exists.
    thread_ = std::thread([this] { run(); });
}

DelayProxy::~DelayProxy() {
    // One byte makes the pipe readable, which run() treats as the signal to return.
    if (::write(wake_[1], "x", 1) < 0) {
        // The thread then stops at the next poll's error.
    }
    // Joined before closing, so the thread never polls descriptors closed under it.
    thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
    ::unlink(listen_path_.toLocal8Bit().constData());
}

void DelayProxy::run() {
    // Owned by the proxy thread alone; only exchanges_ is read from other threads, hence its
    // atomic type.
    std::vector<std::unique_ptr<Link>> links;
    const sockaddr_un server = address_of(server_path_);
    for (;;) {
        // Index 0 is the wake pipe and 1 the listener; link i then uses 2 + 2i for its client and
        // 3 + 2i for its server, which the loop below relies on.
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        // -1 makes poll wait with no time limit while nothing is held.
        int timeout = -1;
        const Clock::time_point now = Clock::now();
        for (const auto& link : links) {
            // POLLOUT is asked for only while data is pending, so poll does not return at once for
            // a socket that is always writable.
            fds.push_back(
                {link->client,
                 short((link->client_done ? 0 : POLLIN) | (link->to_client.empty() ? 0 : POLLOUT)),
                 0});
            fds.push_back(
                {link->server,
                 short((link->server_done ? 0 : POLLIN) | (link->to_server.empty() ? 0 : POLLOUT)),
                 0});
            if (!link->held.empty()) {
                // Rounded up, so poll does not wake just short of the due time; 2.3 ms left gives
                // 3. Overdue data gives 0 through the clamp below.
                const auto wait =
                    std::chrono::ceil<std::chrono::milliseconds>(link->held.front().due - now)
                        .count();
                const int ms = int(std::max<long long>(wait, 0));
                timeout = timeout < 0 ? ms : std::min(timeout, ms);
            }
        }
        // After EINTR every revents is zero, so the pass does nothing and polls again.
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return;
        // Any event on the pipe ends the thread, including POLLHUP or POLLERR.
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                auto link = std::make_unique<Link>();
                link->client = client;
                link->server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                // The server socket is still blocking here, so connect waits for the server; on
                // failure the Link is dropped.
                if (link->server >= 0 &&
                    ::connect(link->server, reinterpret_cast<const sockaddr*>(&server),
                              sizeof server) == 0) {
                    set_non_blocking(client);
                    set_non_blocking(link->server);
                    links.push_back(std::move(link));
                }
            }
        }
        for (size_t i = 0; i < links.size(); ++i) {
            Link& link = *links[i];
            const short client_events = fds[2 + 2 * i].revents;
            const short server_events = fds[3 + 2 * i].revents;
            // POLLHUP and POLLERR also lead to a read, whose 0 or error result marks the client
            // done.
            if (!link.client_done && (client_events & (POLLIN | POLLHUP | POLLERR))) {
                std::string got;
                link.client_done = !read_into(link.client, got);
                if (!got.empty()) {
                    // Counted only when nothing is already held: a request arriving in two reads 1
                    // ms apart counts once.
                    if (link.held.empty())
                        ++exchanges_;
                    link.held.push_back(
                        {Clock::now() + std::chrono::milliseconds(delay_ms_), std::move(got)});
                }
            }
            if (!link.server_done && (server_events & (POLLIN | POLLHUP | POLLERR)))
                link.server_done = !read_into(link.server, link.to_client);
            const Clock::time_point at = Clock::now();
            while (!link.held.empty() && link.held.front().due <= at) {
                link.to_server += link.held.front().bytes;
                link.held.pop_front();
            }
            // A failed write ends that direction, and its pending bytes are discarded.
            if (!write_from(link.server, link.to_server))
                link.server_done = true, link.to_server.clear();
            if (!write_from(link.client, link.to_client))
                link.client_done = true, link.to_client.clear(), link.held.clear();
        }
        // Erasing a finished link destroys it, and its destructor closes both sockets.
        links.erase(std::remove_if(links.begin(), links.end(),
                                   [](const auto& link) { return link->finished(); }),
                    links.end());
    }
}

} // namespace bench_support
