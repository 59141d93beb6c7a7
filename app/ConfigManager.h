// The persistent manager of the remote app configuration: fetches it once at
// boot (LoadConfig) and answers whether the installed version is the one under
// store review (IsInReview).
//
// The boot routine waits for the answer with a time-out of its own:
//     ConfigManager::Instance()->LoadConfig([flags] { flags->done = true; });
// The callback runs exactly once, on the frame thread: at once for an empty
// address, else in the frame step in which the request ends.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/DontDestroyMonoSingleon.h"
#include "engine/Action.h"

namespace cubefly {

class ConfigManager final : public DontDestroyMonoSingleon<ConfigManager> {
public:
    // The remote configuration file.
    struct AppConfig {
        std::string androidReviewVersion;  // version under store review; empty: none
    };

    static constexpr const char* kLoadConfigLog = "Load config";
    static constexpr const char* kUrlEmptyLog = "Config url empty";
    static constexpr const char* kLoadErrorLog = "Load config error: ";
    static constexpr const char* kLoadSuccessLog = "Load config success";
    static constexpr const char* kParseErrorLog = "Parse config error: ";
    static constexpr const char* kInactiveError = "the configuration manager is inactive";

    // Setting of the scene: the configuration's address; empty or blank: none.
    std::string configUrl;

    void LoadConfig(Action successOrErrorCallback);
    bool IsInReview() const;

    // The configuration in force (empty until a download is installed).
    const AppConfig& GetAppConfig() const { return appConfig_; }

protected:
    void OnAwake() override;

private:
    void HttpGetText(std::string url, ActionT<std::string> onSuccess, ActionT<std::string> onError);
    void InitConfigJson(const std::string& json);

    AppConfig appConfig_;
};

void from_json(const nlohmann::json& json, ConfigManager::AppConfig& config);

}  // namespace cubefly
