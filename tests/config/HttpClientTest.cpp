/*
 * Checks how requests of CurlHttpClient end, with a loopback server and local files as sources.
 * Each test takes a request from Get and then calls Poll, directly or through Poller, since a
 * request does not complete inside Get. The table test sends its cases one after another through a
 * single client, so a request left pending by one of them would show in the count at the end. The
 * other tests cover files that would block a reader, a request whose last holder lets go, and a
 * client destroyed while a request is under way.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/CurlHttpClient.h"
#include "tests/config/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Answer = test::LoopbackHttpServer::Answer;

// Polls as a frame loop would, until the request completes or `limit` passes;
// records the longest single poll.
struct Poller {
    HttpClient& client;
    // Not reset between calls to Until, so it is the worst poll over all requests waited for with
    // this Poller.
    Clock::duration longest{};

    // The limit is checked between polls, so it cannot cut short a poll that blocks. The sleep
    // lies outside the measured span, which leaves `longest` with the time spent in Poll alone.
    bool Until(const HttpRequest& request, std::chrono::milliseconds limit = 5000ms) {
        const auto start = Clock::now();
        while (!request.IsDone() && Clock::now() - start < limit) {
            const auto before = Clock::now();
            client.Poll();
            longest = std::max(longest, Clock::now() - before);
            std::this_thread::sleep_for(2ms);
        }
        return request.IsDone();
    }
};

// The total limit of 0.4 s is shorter than the connect limit, so it is the one that ends the slow
// route. A limit of 1000 bytes lets the short bodies through and stops the 5000-byte ones.
HttpSettings SmallLimits() {
    HttpSettings settings;
    settings.connectTimeoutSeconds = 1.0;
    settings.totalTimeoutSeconds = 0.4;
    settings.maxBodyBytes = 1000;
    return settings;
}

struct ResultCase {
    const char* name;
    std::string url;  // "{server}" and "{dir}" are filled in
    HttpResult result;
    long code;
    std::string body;
    // Looked for as a part of the error text, and only when the expected result is not Success.
    std::string errorContains;
};

TEST(CurlHttpClient, CompletesInAPollWithTheResultOfTheTransfer) {
    test::LoopbackHttpServer server;
    test::TempDir dir;
    test::WriteFile(dir / "small.txt", "from a file");
    test::WriteFile(dir / "big.txt", std::string(5000, 'x'));
    test::WriteFile(dir / "a b#c.txt", "escaped");
    server.Route("/ok", Answer{200, "hello", 0ms, {}});
    server.Route("/big", Answer{200, std::string(5000, 'y'), 0ms, {}});
    server.Route("/slow", Answer{200, "late", 2000ms, {}});
    server.Route("/gone", Answer{404, "not here", 0ms, {}});
    server.Route("/to-ok", Answer{302, "", 0ms, "Location: /ok\r\n"});
    // The target is the same file that the "file" case reads directly with success, so the failure
    // expected here comes from reaching it by a redirect.
    server.Route("/to-file",
                 Answer{302, "", 0ms, "Location: file://" + (dir / "small.txt").string() + "\r\n"});
    // Plain text labelled as gzip: the status line arrives intact and decoding the body fails,
    // hence a DataProcessingError that still carries code 200.
    server.Route("/gzip-lie", Answer{200, "not gzip at all", 0ms, "Content-Encoding: gzip\r\n"});

    // File transfers have no HTTP status, so they expect code 0. A ProtocolError keeps the body
    // the server sent with it, while a body over the limit is dropped whole rather than cut at
    // 1000 bytes.
    const std::vector<ResultCase> cases = {
        {"body", "{server}/ok", HttpResult::Success, 200, "hello", ""},
        {"redirect", "{server}/to-ok", HttpResult::Success, 200, "hello", ""},
        {"file", "file://{dir}/small.txt", HttpResult::Success, 0, "from a file", ""},
        {"status", "{server}/gone", HttpResult::ProtocolError, 404, "not here",
         "HTTP/1.1 404 Not Found"},
        {"too large", "{server}/big", HttpResult::DataProcessingError, 200, "",
         "exceeds the limit of 1000 bytes"},
        {"large file", "file://{dir}/big.txt", HttpResult::DataProcessingError, 0, "",
         "exceeds the limit of 1000 bytes"},
        {"bad encoding", "{server}/gzip-lie", HttpResult::DataProcessingError, 200, "", ""},
        {"total time-out", "{server}/slow", HttpResult::ConnectionError, 0, "", "timed out"},
        {"no file", "file://{dir}/missing.txt", HttpResult::ConnectionError, 0, "", ""},
        {"escaped file name", "file://{dir}/a%20b%23c.txt", HttpResult::Success, 0, "escaped", ""},
        {"a file on the local host", "file://localhost{dir}/small.txt", HttpResult::Success, 0,
         "from a file", ""},
        {"a file on another host", "file://example.org{dir}/small.txt", HttpResult::ConnectionError,
         0, "", ""},
        {"a folder", "file://{dir}", HttpResult::ConnectionError, 0, "", "not a regular file"},
        {"redirect to a file", "{server}/to-file", HttpResult::ConnectionError, 0, "", ""},
        {"other scheme", "ftp://127.0.0.1/x", HttpResult::ConnectionError, 0, "", ""},
        {"not an address", "::nonsense::", HttpResult::ConnectionError, 0, "", ""},
    };

    CurlHttpClient client(SmallLimits());
    Poller poller{client};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string url = c.url;
        if (const auto at = url.find("{server}"); at != std::string::npos) {
            url.replace(at, 8, "http://127.0.0.1:" + std::to_string(server.Port()));
        }
        if (const auto at = url.find("{dir}"); at != std::string::npos) {
            url.replace(at, 5, dir.Path().string());
        }
        const auto request = client.Get(url);
        EXPECT_FALSE(request->IsDone()) << "nothing completes inside Get";
        // Stops the test on a request that is still running, because the checks below read the
        // outcome of a finished one.
        ASSERT_TRUE(poller.Until(*request));
        EXPECT_EQ(request->Result(), c.result)
            << HttpResultName(request->Result()) << ": " << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Body(), c.body);
        if (c.result == HttpResult::Success) {
            EXPECT_EQ(request->Error(), "");
        } else {
            EXPECT_NE(request->Error(), "");
            EXPECT_NE(request->Error().find(c.errorContains), std::string::npos)
                << request->Error();
        }
    }
    EXPECT_EQ(client.PendingCount(), 0u);
    // The time-out case waited 0.4 s for a server that answers after 2 s; no
    // poll ever waited on the network.
    EXPECT_LT(poller.longest, 100ms);
}

// A named pipe without a writer, a pipe whose writer never writes (what
// /dev/stdin is in a terminal or under a supervisor) and an endless device.
// If a poll blocks on one after all, a helper unblocks it after a few
// seconds and says so, so that the test ends either way.
TEST(CurlHttpClient, LocalFilesThatWouldBlockAReaderAreRefused) {
    test::TempDir dir;
    const std::string fifo = (dir / "named-pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // This process keeps the write end open and writes nothing, so a reader of the other end gets
    // neither data nor an end of file. The value -1 marks an end that needs no closing.
    int idle[2] = {-1, -1};
    ASSERT_EQ(::pipe(idle), 0);

    std::mutex mutex;
    std::condition_variable over;
    bool done = false;
    bool rescued = false;
    // wait_for gives up the mutex while it waits, which lets the main thread set `done`. It
    // returns true if `done` was set within 3 s; otherwise the thread goes on to unblock the
    // readers.
    std::thread rescuer([&] {
        std::unique_lock lock(mutex);
        if (over.wait_for(lock, 3s, [&] { return done; })) {
            return;
        }
        rescued = true;
        // O_NONBLOCK makes this open return at once with an error when nobody reads the pipe, so
        // the helper cannot get stuck itself. Opening and closing a writer gives a waiting reader
        // its end of file.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
        ::close(idle[1]);
        // Keeps the end of the test from closing the same descriptor number twice.
        idle[1] = -1;
    });

    CurlHttpClient client;
    Poller poller{client};
    const std::string urls[] = {"file://" + fifo, "file:///proc/self/fd/" + std::to_string(idle[0]),
                                "file:///dev/zero"};
    // Holding the requests matters: one that nobody holds is cancelled. All three are handed to
    // the client before the first poll, so they are under way together.
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (const std::string& url : urls) {
        requests.push_back(client.Get(url));
    }
    // The 10 s limit exceeds the helper's 3 s, so a rescue comes before the wait is given up.
    // EXPECT is used because an early return would destroy a thread that is not joined, which
    // terminates the process.
    for (const auto& request : requests) {
        EXPECT_TRUE(poller.Until(*request, 10000ms)) << request->Url();
    }
    {
        // Changed under the mutex, so that the helper cannot check `done`, miss the change and
        // then sleep through the notification.
        const std::lock_guard lock(mutex);
        done = true;
    }
    over.notify_all();
    // After the join, `rescued` and `idle[1]` can be read without the lock, as the thread that
    // writes them has ended.
    rescuer.join();
    EXPECT_FALSE(rescued) << "a poll waited on a local file";
    for (const auto& request : requests) {
        SCOPED_TRACE(request->Url());
        EXPECT_EQ(request->Result(), HttpResult::ConnectionError)
            << HttpResultName(request->Result());
        EXPECT_NE(request->Error().find("is not a regular file"), std::string::npos)
            << request->Error();
        EXPECT_EQ(request->Body(), "");
    }
    ::close(idle[0]);
    if (idle[1] >= 0) {
        ::close(idle[1]);
    }
}

TEST(CurlHttpClient, RequestNobodyHoldsIsCancelled) {
    test::LoopbackHttpServer server;
    server.Route("/slow", Answer{200, "late", 1000ms, {}});
    CurlHttpClient client;
    auto request = client.Get(server.Url("/slow"));
    client.Poll();
    ASSERT_EQ(client.PendingCount(), 1u);
    // Drops the test's only handle. The cancellation is expected by the end of the next Poll, not
    // at the moment of the reset.
    request.reset();
    client.Poll();
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(CurlHttpClient, ShutdownEndsPendingRequests) {
    test::LoopbackHttpServer server;
    server.Route("/slow", Answer{200, "late", 1000ms, {}});
    std::shared_ptr<HttpRequest> request;
    {
        // The inner block destroys the client while `request` lives on, so the outcome has to be
        // set by the client's destructor.
        CurlHttpClient client;
        request = client.Get(server.Url("/slow"));
        client.Poll();
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), CurlHttpClient::kShutDownError);
}

}  // namespace
}  // namespace cubefly
