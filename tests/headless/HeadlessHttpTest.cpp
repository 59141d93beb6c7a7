/*
 * Checks that HTTP answers reach the game at moments set by game time, whatever the real transfer
 * did. Fixture places a HeadlessHttpClient over a HeldTransport and gives it a clock that moves
 * only through PollAt. A test makes its requests through the client, ends the transfers by hand or
 * leaves them open, and polls at chosen times to see when each request is done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessHttp.h"

namespace cubefly {
namespace {

// A transport whose transfers end only when the test ends them.
class HeldTransport final : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(std::string_view url) override {
        auto request = std::make_shared<HttpRequest>(std::string(url));
        transfers.push_back(request);
        return request;
    }
    void Poll() override {}
    size_t PendingCount() const override { return transfers.size(); }

    // Weak, so that the list does not keep a transfer alive and expired() tells when the client
    // has let go of it.
    std::vector<std::weak_ptr<HttpRequest>> transfers;
};

struct Fixture {
    explicit Fixture(double timeout, double latency = 0.05) {
        auto owned = std::make_unique<HeldTransport>();
        // Taken before ownership moves to the client, and valid as long as the client lives.
        transport = owned.get();
        client = std::make_unique<HeadlessHttpClient>(std::move(owned), timeout, latency);
        // The clock captures this, so a Fixture must stay where it was built.
        client->SetGameClock([this] { return now; });
    }
    void PollAt(double time) {
        now = time;
        client->Poll();
    }

    double now = 0.0;
    HeldTransport* transport = nullptr;
    std::unique_ptr<HeadlessHttpClient> client;
};

TEST(HeadlessHttpClient, HandsOnAnAnswerAtItsLatencyWithoutTheTransportsTimings) {
    Fixture f(30.0);
    const auto refused = f.client->Get("http://10.0.0.1/config");
    const auto unresolved = f.client->Get("http://nowhere.invalid/config");
    auto dropped = f.client->Get("http://10.0.0.1/other");
    ASSERT_EQ(f.transport->transfers.size(), 3u);
    f.transport->transfers[0].lock()->Complete(
        HttpResult::ConnectionError, 0, {},
        "Failed to connect to 10.0.0.1 port 80 after 37 ms: Couldn't connect to server");
    f.transport->transfers[1].lock()->Complete(HttpResult::ConnectionError, 0, {},
                                               "Resolving timed out after 5003 milliseconds");
    // A request nobody holds any more goes, and its transfer with it.
    dropped.reset();
    f.PollAt(0.03);
    EXPECT_EQ(f.client->PendingCount(), 2u);
    EXPECT_TRUE(f.transport->transfers[2].expired());
    EXPECT_FALSE(refused->IsDone());  // answered in real time, not yet in game time
    f.PollAt(0.05);
    ASSERT_TRUE(refused->IsDone() && unresolved->IsDone());
    EXPECT_EQ(refused->Result(), HttpResult::ConnectionError);
    // The measured time is cut out of the message, since it differs from run to run.
    EXPECT_EQ(refused->Error(),
              "Failed to connect to 10.0.0.1 port 80: Couldn't connect to server");
    EXPECT_EQ(unresolved->Error(), "Resolving timed out");
    EXPECT_EQ(f.client->PendingCount(), 0u);
}

TEST(HeadlessHttpClient, AServerThatNeverAnswersTimesOutInGameTime) {
    Fixture f(0.2);
    const auto request = f.client->Get("http://10.0.0.1/config");
    f.PollAt(0.05);  // due: waits up to the time-out in real time, then gives up
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(f.transport->transfers[0].expired());
    // The transfer was given up at 0.05, but the caller must not hear of it before 0.2 s of game
    // time.
    f.PollAt(0.15);
    EXPECT_FALSE(request->IsDone());
    f.PollAt(0.2);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "No answer within the time-out of 0.2 s");
}

}  // namespace
}  // namespace cubefly
