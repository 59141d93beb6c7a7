// Device and app services: frame pacing (display refreshes per frame), the
// screen-sleep time-out, the app's version and package identifier, and
// opening an address with the system's handler. The window host reads the
// pacing and the sleep setting and applies them to the real display.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cubefly {

class Device {
public:
    static constexpr int kNeverSleep = -1;
    // Opens an address without blocking; answers whether it was taken.
    using UrlOpener = std::function<bool(std::string_view url)>;

    Device(std::string appVersion, std::string packageId);

    // 1: a frame every display refresh; 2: every second refresh (battery saving).
    int GetVSyncInterval() const { return vSyncInterval_; }
    void SetVSyncInterval(int refreshesPerFrame);

    int GetScreenSleepTimeout() const { return sleepTimeout_; }
    void SetScreenSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

    const std::string& GetAppVersion() const { return appVersion_; }
    void SetAppIdentity(std::string appVersion, std::string packageId) {
        appVersion_ = std::move(appVersion);
        packageId_ = std::move(packageId);
    }
    const std::string& GetPackageId() const { return packageId_; }

    // Hands the address to the system's handler for addresses as one argument
    // (never through a shell), without waiting for it: the handler runs
    // detached and is reaped when it ends. Only http, https and market
    // addresses are passed on; in the browser, a new tab with
    // BrowserAddress(url). True when the handler took the address (for
    // the system's handler: when it could be started).
    bool OpenUrl(std::string_view url);
    // Replaces the system's handler (tests, the headless driver).
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    static bool IsOpenableUrl(std::string_view url);
    // The address as a browser opens it: a store address (market://details?id=…)
    // becomes the store's https page; others stay as they are.
    static std::string BrowserAddress(std::string_view url);

    static constexpr const char* kStoreUrlPrefix = "market://details?id=";
    // Opens the store's page of the app `storeId` (a package id). An id not in
    // the store's syntax is refused and logged: the id is outside input (the
    // settings, the catalogue), and text after it would change the link.
    bool OpenStorePage(std::string_view storeId);
    // Segments of a letter followed by letters, digits or '_', at least two,
    // joined by '.': "com.example.app".
    static bool IsStoreId(std::string_view id);

private:
    std::string appVersion_;
    std::string packageId_;
    int vSyncInterval_ = 1;
    int sleepTimeout_ = 0;
    UrlOpener opener_;
};

}  // namespace cubefly
