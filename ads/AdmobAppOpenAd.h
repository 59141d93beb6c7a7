// The app-open format: one loaded app-open ad at most, which counts as
// available for 4 hours after it loaded; it reloads itself after each close.
#pragma once

#include "ads/AdmobFullScreenFormat.h"

namespace cubefly {

class AdmobAppOpenAd final : public AdmobFullScreenFormat<AppOpenAd> {
public:
    static const FullScreenFormatTexts kTexts;
    // How long a loaded app-open ad may be shown, in seconds.
    static constexpr double kTimeoutSeconds = 4.0 * 60.0 * 60.0;

    AdmobAppOpenAd() : AdmobFullScreenFormat(kTexts) {}

    // As ShowAd, but without a fresh ad it only logs and requests nothing.
    void ShowAdIfAvailable();

    const double TIMEOUT = kTimeoutSeconds;

protected:
    void ShowLoaded(AppOpenAd& loaded) override { loaded.Show(); }
    bool IsAvailable() const override { return IsAdAvailable(); }
    void OnNotReady() override;
    void OnLoaded() override;
    void OnClosed() override { LoadAd(); }

private:
    bool IsAdAvailable() const;

    double _expireTime = 0.0;  // local clock, seconds
};

}  // namespace cubefly
