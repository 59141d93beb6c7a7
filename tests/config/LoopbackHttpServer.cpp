/*
 * Serves canned answers from a thread that accepts a connection, reads the request head, looks its
 * path up and writes the reply, then closes the connection. The listening socket is open before
 * that thread starts, so the port is known and connections queue up as soon as the constructor
 * returns. Route may be called while the server runs, because a mutex guards both tables. To stop,
 * the destructor sets a flag, which the waiting loops check between short waits, and joins the
 * thread before it closes the listener.
 */
#include "tests/config/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace cubefly::test {

namespace {

// Bounds a single wait for a socket, and with it the time a waiting thread takes to notice that
// the server is stopping.
constexpr int kPollMilliseconds = 20;
// Checked before each read, so a request can pass it by one buffer: at 16383 bytes another read of
// up to 1024 is still made.
constexpr size_t kMaxRequestBytes = 16 * 1024;

// The caller owns the returned descriptor. When bind or listen fails, the socket is closed before
// the throw.
int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below. Test programs
    // running side by side therefore do not compete for a fixed number.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 8) != 0) {
        ::close(fd);
        throw std::runtime_error("bind/listen on 127.0.0.1 failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    // Sets `port_` before the thread exists. Nothing changes it afterwards, so Port and Url read
    // it without the lock.
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The thread polls `listener_`, so the socket may be closed only after the join.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

void LoopbackHttpServer::Route(const std::string& path, Answer answer, std::string reason) {
    // Answer and reason change under one lock, so a request sees a matching pair. A second call
    // for the same path replaces both.
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
    reasons_[path] = std::move(reason);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttpServer::ClosedPort() {
    // Bound but never listening: connections to it are refused.
    int port = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

void LoopbackHttpServer::Serve() {
    // Once kMaxRequests connections have been accepted the thread ends, though the listener stays
    // open until the destructor runs.
    while (!stopping_ && requests_ < kMaxRequests) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMilliseconds) <= 0) {
            continue;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        // Counted before the answer, so RequestCount includes a request still waiting out its
        // delay.
        ++requests_;
        Handle(client);
        ::close(client);
    }
}

// The caller owns `client` and closes it on every way out. The early returns send nothing, so the
// peer sees the connection close without a reply.
void LoopbackHttpServer::Handle(int client) {
    std::string request;
    char buffer[1024];
    // The head may arrive in pieces, so the search for the blank line runs over everything
    // received so far.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
        pollfd readable{client, POLLIN, 0};
        if (stopping_ || ::poll(&readable, 1, kPollMilliseconds) < 0) {
            return;
        }
        // A poll that timed out lands here and goes round again, where `stopping_` is checked.
        if ((readable.revents & POLLIN) == 0) {
            continue;
        }
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(got));
    }
    // "GET /path HTTP/1.1"
    const size_t start = request.find(' ');
    const size_t end = request.find(' ', start + 1);
    // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, which gives substr(4, 3), "/ok". The path
    // is matched exactly, including any query text.
    const std::string path = start == std::string::npos || end == std::string::npos
                                 ? std::string()
                                 : request.substr(start + 1, end - start - 1);
    Answer answer{404, "no such route", std::chrono::milliseconds(0), {}};
    std::string reason;
    {
        // Copies the answer out, so the lock is not held during the delay and Route stays usable
        // meanwhile.
        std::lock_guard lock(mutex_);
        if (const auto found = routes_.find(path); found != routes_.end()) {
            answer = found->second;
            reason = reasons_[path];
        }
    }
    if (reason.empty()) {
        reason = Reason(answer.status);
    }
    // Waits in small steps, so that a stopping server does not hang its owner.
    const auto until = std::chrono::steady_clock::now() + answer.delay;
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The extra headers come after a finished line and before the blank one, which is why each of
    // them must bring its own line end.
    const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + reason +
                              "\r\nContent-Type: application/json" +
                              "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                              "\r\nConnection: close\r\n" + answer.extraHeaders + "\r\n" +
                              answer.body;
    size_t sent = 0;
    while (sent < reply.size()) {
        // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a peer that has
        // gone, such as a client that timed out, into an error instead of a SIGPIPE that would end
        // the test program.
        const ssize_t wrote =
            ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            return;
        }
        sent += static_cast<size_t>(wrote);
    }
}

}  // namespace cubefly::test
