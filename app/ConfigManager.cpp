/*
 * Downloads a small JSON record and keeps it as the configuration in force. Whichever way a load
 * ends, by blank address, failed request, unusable text or success, the caller's callback runs, so
 * it signals the end and not the success. Until a record has been installed, the review question
 * is answered with false.
 */
#include "app/ConfigManager.h"

#include <utility>

#include "app/ActionUtils.h"
#include "app/HttpText.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"

namespace cubefly {

namespace {
constexpr const char* kReviewVersionKey = "androidReviewVersion";
}  // namespace

void from_json(const nlohmann::json& json, ConfigManager::AppConfig& config) {
    JsonRecord::Read(json, kReviewVersionKey, config.androidReviewVersion);
}

void ConfigManager::OnAwake() {
    DontDestroyMonoSingleon::OnAwake();
}

void ConfigManager::LoadConfig(Action successOrErrorCallback) {
    Log::Info(kLoadConfigLog);
    if (JsonRecord::IsBlank(configUrl)) {
        Log::Info(kUrlEmptyLog);
        ActionUtils::Execute(successOrErrorCallback);
        return;
    }
    HttpGetText(
        configUrl,
        [this, successOrErrorCallback](std::string text) {
            // Installed before the callback runs, so a caller that asks IsInReview from the
            // callback gets the new answer.
            InitConfigJson(text);
            ActionUtils::Execute(successOrErrorCallback);
        },
        [successOrErrorCallback](std::string error) {
            Log::Error(kLoadErrorLog + error);
            ActionUtils::Execute(successOrErrorCallback);
        });
}

bool ConfigManager::IsInReview() const {
    const std::string& version = appConfig_.androidReviewVersion;
    if (JsonRecord::IsBlank(version)) {
        return false;
    }
    // The whole strings must be equal: a configured "1.2" does not match an installed "1.2.0".
    return version == GetEngine().Context().GetDevice().GetAppVersion();
}

void ConfigManager::HttpGetText(std::string url, ActionT<std::string> onSuccess,
                                ActionT<std::string> onError) {
    // onError is copied while the other arguments are moved, because it is still needed below if
    // the routine does not start.
    if (!StartRoutine(HttpGetTextRoutine(GetEngine().Context().Http(), std::move(url),
                                         std::move(onSuccess), onError))) {
        // An inactive manager runs no routine; the caller still hears the end.
        ActionUtils::Execute(onError, std::string(kInactiveError));
    }
}

void ConfigManager::InitConfigJson(const std::string& json) {
    JsonParse<AppConfig> parsed = JsonRecord::Parse<AppConfig>(json);
    switch (parsed.status) {
        case JsonParse<AppConfig>::Status::Record:
            Log::Info(kLoadSuccessLog);
            // The one place where the configuration changes. Text that fails to parse or holds no
            // record leaves the previous one in force.
            appConfig_ = std::move(*parsed.record);
            break;
        case JsonParse<AppConfig>::Status::Failed:
            Log::Error(kParseErrorLog + parsed.error);
            break;
        case JsonParse<AppConfig>::Status::None:
            break;
    }
}

}  // namespace cubefly
