/*
 * Runs the cross-promotion manager against a test HTTP server, with the clock and the engine's
 * frames stepped by hand. A test sets what the server answers, starts a run with `NewRun` or
 * `LoadRun`, steps until something visible has happened, and then compares games, log lines, files
 * and the server's request count. The request count is the main evidence of whether an answer came
 * from memory, disk or network. Runs in one test share the data directory, so `Background()` has
 * to come before the next run if that run is to find the cache entries of the last one. Helpers go
 * through `manager_`, the current run's manager.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CacheManager.h"
#include "app/FileUtils.h"
#include "crosspromotion/CrossPromotionManager.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteStore.h"
#include "platform/DataDirectory.h"
#include "platform/Md5.h"
#include "tests/crosspromotion/CrossPromotionFixture.h"

namespace cubefly::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The directory part matters as well as the file name: an icon given as "a.png" is expected at
// "/cross-promotion/android/a.png".
constexpr const char* kConfigPath = "/cross-promotion/android/config.json";
const fs::path kHostile = fs::path(CUBEFLY_SOURCE_DIR) / "tests/platform/images";

// Records the catalogue's init-done calls, in order, across instances.
class Listener final : public Component {
public:
    // Borrowed from the test body, which must keep the vector alive while callbacks can still run.
    // Several listeners share one vector, so it shows the order between them.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    // Takes effect together with `other`; while either is null the listener just records its
    // calls.
    CrossPromotionManager* removeOnCall = nullptr;
    Listener* other = nullptr;

    // Records the name before it touches the list, so the call is on record whatever the removal
    // does. The callback to remove is built afresh here and is matched by object and method, not
    // by identity.
    void OnInitDone() {
        calls->push_back(name);
        if (removeOnCall != nullptr && other != nullptr) {
            removeOnCall->RemoveInitDoneCallback(
                InitDoneCallback::Method(other, &Listener::OnInitDone));
        }
    }
    // A second method on the same object. The suffix tells the two apart: a listener named
    // "second" records "second" or "second-other".
    void OnOther() { calls->push_back(name + "-other"); }
};

class CrossPromotionManagerTest : public CrossPromotionFixture {
protected:
    // The hash of this address is also the catalogue's cache key, so runs that should share a
    // cached copy must use the same address.
    std::string ConfigUrl() const { return server_.Url(kConfigPath); }

    // One run that loads the catalogue; the cache reaches its file at the end.
    CrossPromotionManager& LoadRun() {
        CrossPromotionManager& manager = NewRun(ConfigUrl());
        // `EXPECT` rather than `ASSERT`, because gtest's `ASSERT` macros return without a value
        // and cannot be used in a function that returns one. If the load fails, the failure is
        // recorded and the test goes on with an empty manager.
        EXPECT_TRUE(StepUntil([&] { return manager.IsInitDone(); }));
        Background();
        return manager;
    }

    // Returned as a string because tests compare it with the path stored in a cache entry and
    // search for it in the cache file's text.
    std::string LocalConfig() const {
        return (DataDir() / CrossPromotionManager::ConfigFileName).string();
    }

    // Looks through the entries of the current run's cache and gives nullptr for an unknown key.
    // The pointer leads into the cache's own list, so use it at once and fetch it again after
    // another load or run.
    const CacheObject* Entry(const std::string& key) const {
        const CacheManager* cache = manager_->GetNode().GetComponent<CacheManager>();
        for (const CacheObject& entry : cache->Entries()) {
            if (entry.key == key) {
                return &entry;
            }
        }
        return nullptr;
    }

    // Loads `url` as a sprite and waits for either answer.
    struct SpriteAnswer {
        std::shared_ptr<Sprite> sprite;
        std::string error;
        // Kept apart from `sprite` and `error` so that the wait ends on either callback, even if
        // the sprite handed over is null.
        bool answered = false;
    };
    SpriteAnswer LoadSpriteAndWait(const std::string& url) {
        // Both callbacks hold a share of the answer. If the wait below gives up and this function
        // returns, a late callback still writes to live memory instead of a dead stack frame.
        auto answer = std::make_shared<SpriteAnswer>();
        manager_->LoadSprite(
            url,
            [answer](std::shared_ptr<Sprite> sprite) {
                answer->sprite = std::move(sprite);
                answer->answered = true;
            },
            [answer](std::string error) {
                answer->error = std::move(error);
                answer->answered = true;
            });
        // A sprite already in memory is answered inside `LoadSprite`, so the condition may hold
        // before the first step.
        EXPECT_TRUE(StepUntil([&] { return answer->answered; })) << url;
        return *answer;
    }
};

TEST_F(CrossPromotionManagerTest, HashIsLowerCaseMd5OfTheAsciiText) {
    struct Case {
        std::string text;
        std::string hash;
    };
    // Worked through: "caf" plus the two bytes of one accented letter hashes as "caf?", the
    // four-byte emoji as two question marks, and the stray byte FF as one. The expected text with
    // two question marks and "!" is split into two literals because the three characters together
    // form a trigraph for "|" where trigraphs are enabled.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // Outside ASCII each character is one "?", a character beyond the BMP two.
        {"caf\xC3\xA9", Md5::Hex("caf?")},
        {"\xF0\x9F\x98\x80!", Md5::Hex("?"
                                       "?!")},
        {"bad\xFFtail", Md5::Hex("bad?tail")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrossPromotionManager::GetHash(c.text), c.hash) << c.text;
    }
    // Our MD5 agrees with OpenSSL's across block boundaries.
    std::string text;
    // MD5 works on 64-byte blocks and its padding needs 9 bytes, so 55 bytes still fit one block
    // while 56 need a second. Lengths 0 to 200 pass that edge three times, at 55/56, 119/120 and
    // 183/184, as well as the full blocks at 64, 128 and 192.
    for (int length = 0; length <= 200; ++length) {
        Md5::Digest expected{};
        unsigned int size = 0;
        // Stops the test on failure, since `expected` would then hold no digest to compare with.
        ASSERT_EQ(EVP_Digest(text.data(), text.size(), expected.data(), &size, EVP_md5(), nullptr),
                  1);
        EXPECT_EQ(Md5::Of(text), expected) << length;
        // Appended after the comparison, so `text` is exactly `length` bytes long in each round.
        text.push_back(static_cast<char>('a' + length % 26));
    }
}

TEST_F(CrossPromotionManagerTest, InstallsTheCatalogueWithoutTheRunningApp) {
    struct Case {
        const char* what;
        std::string body;
        bool initialised;
        std::vector<std::string> bundles;
        size_t parseErrors;
    };
    // The cases separate three outcomes. A list holding just this app counts as initialised with
    // no games; valid JSON without a games list is not initialised but logs no parse error; broken
    // JSON or a wrongly typed field is not initialised and logs one.
    const Case cases[] = {
        {"three games, one of them this app",
         Catalogue({{"A", "com.example.a", "a.png"},
                    {"Self", kOwnPackage, "self.png"},
                    {"B", "com.example.b", "https://cdn.example.com/b.png"}}),
         true,
         {"com.example.a", "com.example.b"},
         0},
        {"only this app", Catalogue({{"Self", kOwnPackage, "self.png"}}), true, {}, 0},
        {"no games list", R"({"other": 1})", false, {}, 0},
        {"not JSON", "{\"games\": [", false, {}, 1},
        {"a game of the wrong shape", R"({"games": [{"name": 5}]})", false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.Route(kConfigPath, Reply(200, c.body));
        // The expected error counts are per case, so lines from earlier cases must go.
        log_.Clear();
        CrossPromotionManager& manager = NewRun(ConfigUrl());
        std::vector<std::string> calls;
        auto* listener = engine_->CreateNode("Listener")->AddComponent<Listener>();
        listener->calls = &calls;
        listener->name = "listener";
        ASSERT_TRUE(
            manager.AddInitDoneCallback(InitDoneCallback::Method(listener, &Listener::OnInitDone)));
        // `LoadRun` cannot be used here, because three of the cases never become initialised. The
        // wait instead needs a new request and then no routine left running; without the request
        // count it could end before the download has begun.
        const int before = server_.RequestCount();
        ASSERT_TRUE(StepUntil(
            [&] { return server_.RequestCount() > before && engine_->Routines().Count() == 0; }));
        engine_->Step(dt_);
        EXPECT_EQ(manager.IsInitDone(), c.initialised);
        std::vector<std::string> bundles;
        for (const CrossPromotionGame& game : manager.Games()) {
            bundles.push_back(game.bundleId);
        }
        EXPECT_EQ(bundles, c.bundles);
        EXPECT_EQ(calls, c.initialised ? std::vector<std::string>{"listener"}
                                       : std::vector<std::string>{});
        EXPECT_EQ(log_.Count(CrossPromotionManager::kParseConfigErrorLog), c.parseErrors);
        // Initialised is not enough for a random game: with only this app in the list there is
        // nothing to pick, and the result is empty.
        EXPECT_EQ(manager.RandomGame().has_value(), !c.bundles.empty());
        // Downloaded text is kept and remembered for a day, parsed or not.
        EXPECT_EQ(ReadBytes(LocalConfig()), c.body);
        ASSERT_NE(Entry(CrossPromotionManager::GetHash(ConfigUrl())), nullptr);
        EXPECT_EQ(Entry(CrossPromotionManager::GetHash(ConfigUrl()))->expiredSeconds, 86400);
        // All cases use one address. A remembered entry would let the next case read this body
        // from disk, and its wait for a new request would fail. `fs::remove` returns false for a
        // missing file rather than throwing.
        fs::remove(DataDir() / CacheManager::CacheHolderFileName);
    }
    // A relative icon address is read against the catalogue's address.
    server_.Route(kConfigPath, Reply(200, cases[0].body));
    fs::remove(LocalConfig());
    CrossPromotionManager& manager = LoadRun();
    // The own app was dropped from between the two games, so B has moved from index 2 to index 1.
    // Its absolute address stays as written.
    EXPECT_EQ(manager.Games().at(0).icon, server_.Url("/cross-promotion/android/a.png"));
    EXPECT_EQ(manager.Games().at(1).icon, "https://cdn.example.com/b.png");
}

TEST_F(CrossPromotionManagerTest, MalformedDownloadIsReusedForADay) {
    server_.Route(kConfigPath, Reply(200, "{\"games\": [{"));
    NewRun(ConfigUrl());
    ASSERT_TRUE(
        StepUntil([&] { return log_.Count(CrossPromotionManager::kParseConfigErrorLog) == 1; }));
    Background();
    EXPECT_EQ(server_.RequestCount(), 1);
    // The next start reads the same bad copy from disk, and says so again.
    clock_->Advance(3600.0);
    // The log is not cleared between the runs, so a count of 2 means one parse error from each.
    // With the request count still 1, the second one must come from the stored text.
    NewRun(ConfigUrl());
    ASSERT_TRUE(
        StepUntil([&] { return log_.Count(CrossPromotionManager::kParseConfigErrorLog) == 2; }));
    EXPECT_EQ(server_.RequestCount(), 1);
    EXPECT_FALSE(manager_->IsInitDone());
}

TEST_F(CrossPromotionManagerTest, LocalCopyServesForADayThenIsDownloadedAgain) {
    server_.Route(kConfigPath, Reply(200, Catalogue({{"A", "com.example.a", "a.png"}})));
    LoadRun();
    ASSERT_EQ(server_.RequestCount(), 1);
    const std::string key = CrossPromotionManager::GetHash(ConfigUrl());

    // 23 hours are 82800 seconds, inside the lifetime of 86400.
    clock_->Set(kStartUtc + 23 * 3600.0);
    CrossPromotionManager& second = NewRun(ConfigUrl());
    engine_->Step(dt_);  // Start: the copy is read at once
    EXPECT_TRUE(second.IsInitDone());
    EXPECT_EQ(server_.RequestCount(), 1);
    Background();

    // The publisher changed the catalogue; after a day the change arrives.
    server_.Route(kConfigPath, Reply(200, Catalogue({{"B", "com.example.b", "b.png"}})));
    // 25 hours are 90000 seconds, past the lifetime. This also shows that reading the copy at 23
    // hours did not renew it: it would then be 2 hours old and no second request would be made.
    clock_->Set(kStartUtc + 25 * 3600.0);
    CrossPromotionManager& third = LoadRun();
    EXPECT_EQ(server_.RequestCount(), 2);
    EXPECT_EQ(third.Games().at(0).bundleId, "com.example.b");
    const CacheObject* entry = Entry(key);
    ASSERT_NE(entry, nullptr);
    // The download restarts the day: the entry carries the time of this run, not that of the
    // first.
    EXPECT_EQ(entry->timestamp, static_cast<int64_t>(kStartUtc + 25 * 3600.0));
    EXPECT_EQ(entry->value, LocalConfig());
}

TEST_F(CrossPromotionManagerTest, CopyThatCannotBeUsedIsDownloadedAgain) {
    struct Case {
        const char* what;
        // Called between two runs, after `Background()` has written the cache file, so that the
        // next run starts from the spoiled state.
        std::function<void(const std::string& cacheFile)> spoil;
    };
    const Case cases[] = {
        {"the local copy vanished", [this](const std::string&) { fs::remove(LocalConfig()); }},
        {"the cache names a file outside the data directory",
         [this](const std::string& cacheFile) {
             // A valid catalogue with a different game. If it were read after all, the test would
             // see com.example.x instead of com.example.a.
             WriteFile(dir_ / "elsewhere.json", Catalogue({{"X", "com.example.x", "x.png"}}));
             std::string text = ReadBytes(cacheFile);
             const std::string local = LocalConfig();
             const std::string outside = (dir_ / "elsewhere.json").string();
             // Relies on the path standing in the cache file exactly as `LocalConfig` gives it. If
             // it were not found, `replace` would throw `std::out_of_range` rather than leave the
             // file unspoiled.
             text.replace(text.find(local), local.size(), outside);
             WriteFile(cacheFile, text);
         }},
    };
    server_.Route(kConfigPath, Reply(200, Catalogue({{"A", "com.example.a", "a.png"}})));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadRun();
        // Counted after the first load, because in the second case that load may be served from
        // the copy the first case left.
        const int before = server_.RequestCount();
        c.spoil((DataDir() / CacheManager::CacheHolderFileName).string());
        CrossPromotionManager& manager = LoadRun();
        EXPECT_EQ(server_.RequestCount(), before + 1);
        EXPECT_EQ(manager.Games().at(0).bundleId, "com.example.a");
    }
}

TEST_F(CrossPromotionManagerTest, InitDoneCallbacksAreKnownByObjectAndMethod) {
    server_.Route(kConfigPath, Reply(200, Catalogue({{"A", "com.example.a", "a.png"}}), 200ms));
    // All registrations below must happen before the catalogue is installed, since later ones are
    // refused.
    CrossPromotionManager& manager = NewRun(ConfigUrl());
    std::vector<std::string> calls;
    auto make = [&](const char* name) {
        auto* listener = engine_->CreateNode(name)->AddComponent<Listener>();
        listener->calls = &calls;
        listener->name = name;
        return listener;
    };
    Listener* first = make("first");
    Listener* second = make("second");
    Listener* removed = make("removed");
    Listener* gone = make("gone");
    using Method = InitDoneCallback;
    EXPECT_TRUE(manager.AddInitDoneCallback(Method::Method(first, &Listener::OnInitDone)));
    // The same object with the same method is a duplicate and is refused; the same object with
    // another method, as for `second` below, is a callback of its own.
    EXPECT_FALSE(manager.AddInitDoneCallback(Method::Method(first, &Listener::OnInitDone)));
    EXPECT_TRUE(manager.AddInitDoneCallback(Method::Method(second, &Listener::OnInitDone)));
    EXPECT_TRUE(manager.AddInitDoneCallback(Method::Method(second, &Listener::OnOther)));
    EXPECT_TRUE(manager.AddInitDoneCallback(Method::Method(removed, &Listener::OnInitDone)));
    EXPECT_TRUE(manager.AddInitDoneCallback(Method::Method(gone, &Listener::OnInitDone)));
    EXPECT_FALSE(manager.AddInitDoneCallback({}));
    // A freshly made callback removes the registered one.
    manager.RemoveInitDoneCallback(Method::Method(removed, &Listener::OnInitDone));
    // The first one takes the second's other method off the list while the
    // callbacks run: it is not called.
    first->removeOnCall = &manager;
    // Both fields are set now, so when `first` is called it removes `second`'s `OnInitDone` while
    // the list is being worked through.
    first->other = second;
    gone->GetNode().Destroy();
    // Five were accepted and one was removed. Destroying the node of `gone` does not shorten the
    // list; its callback is still counted here.
    EXPECT_EQ(manager.InitDoneCallbackCount(), 4u);
    ASSERT_TRUE(StepUntil([&] { return manager.IsInitDone(); }));
    // `first` runs and takes out `second`'s `OnInitDone`, `second`'s other method still runs, and
    // the callback of the destroyed node is passed over.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second-other"}));

    // Once installed, a callback is neither stored nor ever called.
    Listener* late = make("late");
    const size_t count = manager.InitDoneCallbackCount();
    EXPECT_FALSE(manager.AddInitDoneCallback(Method::Method(late, &Listener::OnInitDone)));
    EXPECT_EQ(manager.InitDoneCallbackCount(), count);
    StepSeconds(0.5f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CrossPromotionManagerTest, BlankAddressOrFailedDownloadLeavesNoCatalogue) {
    // An address of nothing but blanks counts as none: no request is sent.
    NewRun("  \t");
    StepSeconds(0.5f);
    EXPECT_FALSE(manager_->IsInitDone());
    EXPECT_EQ(server_.RequestCount(), 0);

    server_.Route(kConfigPath, Reply(503, "busy"));
    NewRun(ConfigUrl());
    ASSERT_TRUE(
        StepUntil([&] { return log_.Count(CrossPromotionManager::kLoadConfigErrorLog) == 1; }));
    EXPECT_FALSE(manager_->IsInitDone());
    // The body of a failed answer is not kept, unlike that of a 200 answer that does not parse.
    EXPECT_FALSE(fs::exists(LocalConfig()));
    EXPECT_FALSE(manager_->RandomGame().has_value());
}

TEST_F(CrossPromotionManagerTest, CatalogueOfTenThousandGames) {
    std::vector<std::vector<std::string>> games;
    for (int i = 0; i < 10000; ++i) {
        games.push_back({"Game " + std::to_string(i),
                         i == 5000 ? std::string(kOwnPackage) : "com.example.g" + std::to_string(i),
                         "icons/" + std::to_string(i) + ".png"});
    }
    server_.Route(kConfigPath, Reply(200, Catalogue(games)));
    CrossPromotionManager& manager = LoadRun();
    ASSERT_EQ(manager.Games().size(), 9999u);
    // The own app sat at index 5000. Dropping it keeps the order and moves the rest up by one, so
    // game 5001 is now found there.
    EXPECT_EQ(manager.Games().at(5000).bundleId, "com.example.g5001");
    for (int i = 0; i < 100; ++i) {
        const auto game = manager.RandomGame();
        ASSERT_TRUE(game.has_value());
        EXPECT_NE(game->bundleId, kOwnPackage);
    }
}

TEST_F(CrossPromotionManagerTest, SpriteComesFromMemoryThenDiskThenNetwork) {
    server_.Route(kConfigPath, Reply(200, Catalogue({})));
    const std::string jpeg =
        ReadBytes(fs::path(CUBEFLY_SOURCE_DIR) /
                  "assets/crosspromotion/cross-promotion/android/icons/marble-loop.jpg");
    ASSERT_FALSE(jpeg.empty());
    server_.Route("/icons/marble-loop.jpg", Reply(200, jpeg));
    const std::string url = server_.Url("/icons/marble-loop.jpg");
    LoadRun();
    // Taken after the catalogue's own request, so the differences below count icon downloads
    // alone.
    const int requests = server_.RequestCount();

    const SpriteAnswer first = LoadSpriteAndWait(url);
    ASSERT_NE(first.sprite, nullptr) << first.error;
    EXPECT_EQ(server_.RequestCount(), requests + 1);
    // The 256-pixel picture at the size it is shown at.
    EXPECT_EQ(first.sprite->Width(), CrossPromotionManager::kDefaultIconSide);
    EXPECT_EQ(first.sprite->Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_NE(context_.Sprites().Find(first.sprite->Name()), nullptr);

    // The JPEG lies under its hash and name, byte for byte as downloaded, for a week.
    const fs::path file = DataDir() / (CrossPromotionManager::GetHash(url) + "-marble-loop.jpg");
    EXPECT_EQ(file.filename().string(), CrossPromotionManager::IconFileName(url));
    EXPECT_EQ(ReadBytes(file), jpeg);
    const CacheObject* entry = Entry(CrossPromotionManager::GetHash(url));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->value, file.string());
    EXPECT_EQ(entry->expiredSeconds, 604800);

    // Asked again: answered inside the call, with the same sprite.
    std::shared_ptr<Sprite> again;
    // No engine step follows, so `again` is filled only if the callback runs before `LoadSprite`
    // returns.
    manager_->LoadSprite(url, [&](std::shared_ptr<Sprite> sprite) { again = std::move(sprite); },
                         {});
    EXPECT_EQ(again, first.sprite);
    EXPECT_EQ(server_.RequestCount(), requests + 1);

    // The next run reads it from the file; with the file gone, from the address.
    Background();
    LoadRun();
    const SpriteAnswer fromDisk = LoadSpriteAndWait(url);
    ASSERT_NE(fromDisk.sprite, nullptr) << fromDisk.error;
    EXPECT_EQ(server_.RequestCount(), requests + 1);
    // Scaled again as it is read.
    EXPECT_EQ(fromDisk.sprite->Width(), CrossPromotionManager::kDefaultIconSide);
    EXPECT_EQ(context_.Sprites().Find(first.sprite->Name()),
              nullptr);  // the old run's manager freed it
    Background();
    // The cache entry remains while its file is gone, so the manager has to fall back to the
    // address.
    fs::remove(file);
    LoadRun();
    ASSERT_NE(LoadSpriteAndWait(url).sprite, nullptr);
    EXPECT_EQ(server_.RequestCount(), requests + 2);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(CrossPromotionManagerTest, IconsAreShownAtTheirSizeAndStoredAsDownloaded) {
    server_.Route(kConfigPath, Reply(200, Catalogue({})));
    struct Case {
        int width;
        int height;
        int iconSide;
        int shownWidth;
        int shownHeight;
    };
    // The longer side is fitted to `iconSide`: 1000 x 500 at 200 scales by 0.2 to 200 x 100. For
    // 300 x 900 the width is 300 * 200 / 900 = 66.7, rounded to 67.
    const Case cases[] = {
        {1000, 500, 200, 200, 100},
        {300, 900, 200, 67, 200},
        {64, 64, 200, 64, 64},  // never blown up
        {512, 512, 120, 120, 120},
    };
    const auto expectShown = [](const SpriteAnswer& answer, const Case& c) {
        // Inside a lambda `ASSERT` leaves the lambda alone, so the loop goes on with the next
        // picture.
        ASSERT_NE(answer.sprite, nullptr) << answer.error;
        EXPECT_EQ(answer.sprite->Width(), c.shownWidth);
        EXPECT_EQ(answer.sprite->Height(), c.shownHeight);
    };
    std::vector<std::string> paths;
    std::vector<std::string> urls;
    LoadRun();
    for (const Case& c : cases) {
        const std::string path =
            "/icons/" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        SCOPED_TRACE(path);
        const std::string png = PngBytes(c.width, c.height, 0x3A86FFFF);
        server_.Route(path, Reply(200, png));
        manager_->iconSide = c.iconSide;
        paths.push_back(path);
        urls.push_back(server_.Url(path));
        expectShown(LoadSpriteAndWait(urls.back()), c);
        // The file holds the original bytes, not the scaled picture, so a later run can scale it
        // to another side.
        EXPECT_EQ(ReadBytes(DataDir() / CrossPromotionManager::IconFileName(urls.back())), png);
    }
    // The next run decodes and scales the stored files: the addresses no
    // longer answer.
    for (const std::string& path : paths) {
        server_.Route(path, Reply(404, ""));
    }
    for (size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        // Each picture gets its own run, so that memory cannot answer and the stored file must.
        Background();
        LoadRun();
        manager_->iconSide = cases[i].iconSide;
        expectShown(LoadSpriteAndWait(urls[i]), cases[i]);
    }
}

TEST_F(CrossPromotionManagerTest, ADownloadedCatalogueNamesOnlyWebIcons) {
    const fs::path picture = dir_ / "local.png";
    WriteFile(picture, PngBytes(16, 16));
    const std::string local = CrossPromotionManager::FileUrl(picture.string());
    server_.Route(
        kConfigPath,
        Reply(200, Catalogue({{"Local", "com.example.local", local},
                              {"Shouting", "com.example.upper", "FILE://" + picture.string()},
                              {"Input", "com.example.stdin", "file:///dev/stdin"},
                              {"Other", "com.example.ftp", "ftp://cdn.example.com/a.png"},
                              {"NoScheme", "com.example.nos", "//cdn.example.com/a.png"},
                              {"Climbing", "com.example.up", "../a.png"},
                              {"Web", "com.example.web", "icons/web.png"},
                              {"Secure", "com.example.tls", "HTTPS://cdn.example.com/a.png"}})));
    CrossPromotionManager& manager = LoadRun();
    std::vector<std::string> bundles;
    for (const CrossPromotionGame& game : manager.Games()) {
        bundles.push_back(game.bundleId);
    }
    // Two of eight remain: the relative path below the catalogue's directory, and the https
    // address, whose scheme is recognised in capitals too. The relative path that climbs out with
    // ".." is refused like the other five.
    EXPECT_EQ(bundles, (std::vector<std::string>{"com.example.web", "com.example.tls"}));
    EXPECT_EQ(log_.Count(CrossPromotionManager::kIconAddressRefusedLog), 6u);
    EXPECT_EQ(log_.Count(CrossPromotionManager::kIconAddressRefusedLog + local), 1u);

    // A local catalogue (the sample the settings name) may name local icons.
    fs::create_directories(dir_ / "sample" / "icons");
    WriteFile(dir_ / "sample" / "icons" / "a.png", PngBytes(16, 16));
    WriteFile(dir_ / "sample" / "config.json",
              Catalogue({{"Relative", "com.example.rel", "icons/a.png"},
                         {"Whole", "com.example.whole", local}}));
    CrossPromotionManager& sample =
        NewRun(CrossPromotionManager::FileUrl((dir_ / "sample" / "config.json").string()));
    ASSERT_TRUE(StepUntil([&] { return sample.IsInitDone(); }));
    ASSERT_EQ(sample.Games().size(), 2u);
    // Both must really load, the icon given relative to the sample catalogue and the one given as
    // a whole file address.
    for (const CrossPromotionGame& game : sample.Games()) {
        const SpriteAnswer answer = LoadSpriteAndWait(game.icon);
        EXPECT_NE(answer.sprite, nullptr) << game.icon << ": " << answer.error;
    }
}

TEST_F(CrossPromotionManagerTest, IconFileNamesStayPlainNamesInTheDataDirectory) {
    const std::string hash = CrossPromotionManager::GetHash("x");
    struct Case {
        std::string url;
        std::string name;  // after the hash and "-"
    };
    const std::string longName(500, 'a');
    // Unsuitable bytes become "_" one by one, so the accented letter's two bytes give "__". An
    // empty last part, "." and ".." become "icon". The long name is cut to 96 bytes and loses its
    // ".png". The last case passes its length, 24 for the address up to the slash plus 12 for the
    // name, because a plain literal would end at the zero byte.
    const Case cases[] = {
        {"https://cdn.example.com/icons/a.png", "a.png"},
        {"https://cdn.example.com/icons/a.png?v=2&size=big", "a.png_v_2_size_big"},
        {"https://cdn.example.com/icons/..", "icon"},
        {"https://cdn.example.com/icons/.", "icon"},
        {"https://cdn.example.com/icons/", "icon"},
        {"icons-without-slash", "icons-without-slash"},
        {"https://cdn.example.com/" + longName + ".png", std::string(96, 'a')},
        {"https://cdn.example.com/a<b>:c|d*\"e\\..\\f\tg\x01h\xC3\xA9.png",
         "a_b__c_d__e_.._f_g_h__.png"},
        {std::string("https://cdn.example.com/nul\0byte.png", 36), "nul_byte.png"},
    };
    for (const Case& c : cases) {
        const std::string name = CrossPromotionManager::IconFileName(c.url);
        SCOPED_TRACE(c.url);
        EXPECT_EQ(name, CrossPromotionManager::GetHash(c.url) + "-" + c.name);
        EXPECT_TRUE(DataDirectory::IsSafeRelativeName(name));
        EXPECT_EQ(name.find('/'), std::string::npos);
        // 32 hex digits of the hash, the "-" and the shortened name.
        EXPECT_LE(name.size(), 32u + 1u + CrossPromotionManager::kMaxIconNameBytes);
        const std::string path = FileUtils::GetWriteablePath(name);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(fs::path(path).parent_path(), DataDir());
    }
}

TEST_F(CrossPromotionManagerTest, OddIconAddressesLandInsideTheDataDirectory) {
    server_.Route(kConfigPath, Reply(200, Catalogue({})));
    LoadRun();
    const std::string png = PngBytes(8, 8);
    const std::string longPath = "/icons/" + std::string(400, 'b') + ".png";
    // Routes for what the client sends ("/icons/.." goes out as "/").
    for (const std::string path : {"/", "/icons/", longPath.c_str(), "/icons/a%3Cb%3E%7Cc.png"}) {
        server_.Route(path, Reply(200, png));
    }
    // The first two addresses both end in the plain name "icon". Their files stay apart because
    // the hash in front is taken over the whole address.
    const std::string urls[] = {server_.Url("/icons/.."), server_.Url("/icons/"),
                                server_.Url(longPath), server_.Url("/icons/a%3Cb%3E%7Cc.png")};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const SpriteAnswer answer = LoadSpriteAndWait(url);
        ASSERT_NE(answer.sprite, nullptr) << answer.error;
        EXPECT_TRUE(fs::exists(DataDir() / CrossPromotionManager::IconFileName(url)));
    }
    EXPECT_EQ(FilesOutsideData(), std::vector<fs::path>{});
}

TEST_F(CrossPromotionManagerTest, PicturesThatCannotBeShownAreErrorsOfLoadSprite) {
    server_.Route(kConfigPath, Reply(200, Catalogue({})));
    LoadRun();
    const std::string whole = PngBytes(64, 64, 0xFF0000FF);
    struct Case {
        const char* what;
        std::string path;
        Answer answer;
        // Left empty for the HTTP error, where there is no picture to refuse and the log is not
        // checked.
        std::string logged;  // in the "Image refused" line
    };
    // The two 20000-pixel bodies are built as headers only, yet the expected message is about size
    // and not damage: the declared size is judged before missing pixel data is noticed.
    const Case cases[] = {
        {"20000 x 20000 pixels", "/huge.png", Reply(200, PngHeaderOnly(20000, 20000)),
         "20000 x 20000 pixels, more than the limit of 4096 x 4096"},
        {"a JPEG declaring 20000 x 20000 pixels", "/huge.jpg",
         Reply(200, JpegHeaderOnly(20000, 20000)),
         "20000 x 20000 pixels, more than the limit of 4096 x 4096"},
        {"a truncated PNG", "/truncated.png", Reply(200, whole.substr(0, whole.size() / 2)),
         "damaged image"},
        {"no picture at all", "/text.png", Reply(200, "<html>hello</html>"),
         "not a PNG or JPEG image"},
        {"an empty body", "/empty.png", Reply(200, ""), "not a PNG or JPEG image"},
        {"an HTTP error", "/missing.png", Reply(404, "gone"), ""},
        // Pictures that reached faults of an earlier decoder.
        {"a JPEG whose Huffman table overflows", "/huffman.jpg",
         Reply(200, ReadBytes(kHostile / "huffman-overflow.jpg")), ImageFile::kDamaged},
        {"a PNG whose data chunk is empty", "/empty-idat.png",
         Reply(200, ReadBytes(kHostile / "empty-idat.png")), ImageFile::kDamaged},
        {"a JPEG declaring 4096 x 4096 without image data", "/no-scan.jpg",
         Reply(200, ReadBytes(kHostile / "no-scan-4096.jpg")), ImageFile::kDamaged},
        {"a JPEG cut short", "/cut.jpg",
         Reply(200, ReadBytes(fs::path(CUBEFLY_SOURCE_DIR) /
                              "assets/crosspromotion/cross-promotion/android/icons/marble-loop.jpg")
                        .substr(0, 6000)),
         ImageFile::kDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        server_.Route(c.path, c.answer);
        const std::string url = server_.Url(c.path);
        const SpriteAnswer answer = LoadSpriteAndWait(url);
        EXPECT_EQ(answer.sprite, nullptr);
        EXPECT_EQ(answer.error, CrossPromotionManager::kLoadImageError + url);
        if (!c.logged.empty()) {
            EXPECT_EQ(log_.Count(CrossPromotionManager::kImageRefusedLog + url + ": " + c.logged),
                      1u)
                << (log_.Lines().empty() ? "" : log_.Lines().back().text);
        }
        // A refused picture leaves no file behind, whereas a catalogue that does not parse is kept
        // for its day.
        EXPECT_FALSE(fs::exists(DataDir() / CrossPromotionManager::IconFileName(url)));
    }
    // A damaged copy on disk is an error naming the file; the entry stays.
    const std::string url = server_.Url("/fine.png");
    server_.Route("/fine.png", Reply(200, whole));
    ASSERT_NE(LoadSpriteAndWait(url).sprite, nullptr);
    Background();
    const fs::path file = DataDir() / CrossPromotionManager::IconFileName(url);
    WriteFile(file, whole.substr(0, 40));
    // A new run is needed to reach the shortened file, since the old one still holds the good
    // sprite in memory.
    LoadRun();
    // The message ends with the file's path here, not with the address as it does for a failed
    // download.
    EXPECT_EQ(LoadSpriteAndWait(url).error, CrossPromotionManager::kLoadImageError + file.string());
    EXPECT_NE(Entry(CrossPromotionManager::GetHash(url)), nullptr);
}

}  // namespace
}  // namespace cubefly::test
