#include <gtest/gtest.h>

#include <chrono>
#include <memory>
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
    Clock::duration longest{};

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
    std::string errorContains;
};

TEST(CurlHttpClient, CompletesInAPollWithTheResultOfTheTransfer) {
    test::LoopbackHttpServer server;
    test::TempDir dir;
    test::WriteFile(dir / "small.txt", "from a file");
    test::WriteFile(dir / "big.txt", std::string(5000, 'x'));
    server.Route("/ok", Answer{200, "hello", 0ms, {}});
    server.Route("/big", Answer{200, std::string(5000, 'y'), 0ms, {}});
    server.Route("/slow", Answer{200, "late", 2000ms, {}});
    server.Route("/gone", Answer{404, "not here", 0ms, {}});
    server.Route("/to-ok", Answer{302, "", 0ms, "Location: /ok\r\n"});
    server.Route("/to-file",
                 Answer{302, "", 0ms, "Location: file://" + (dir / "small.txt").string() + "\r\n"});
    server.Route("/gzip-lie", Answer{200, "not gzip at all", 0ms, "Content-Encoding: gzip\r\n"});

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

TEST(CurlHttpClient, RequestNobodyHoldsIsCancelled) {
    test::LoopbackHttpServer server;
    server.Route("/slow", Answer{200, "late", 1000ms, {}});
    CurlHttpClient client;
    auto request = client.Get(server.Url("/slow"));
    client.Poll();
    ASSERT_EQ(client.PendingCount(), 1u);
    request.reset();
    client.Poll();
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(CurlHttpClient, ShutdownEndsPendingRequests) {
    test::LoopbackHttpServer server;
    server.Route("/slow", Answer{200, "late", 1000ms, {}});
    std::shared_ptr<HttpRequest> request;
    {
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
