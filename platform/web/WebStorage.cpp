/*
 * Passes mount and sync requests to JavaScript and brings the outcome back through plain function
 * pointers. Those carry no context, so Mount parks its callback in a static slot until OnLoaded
 * collects it.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "platform/FileSync.h"
#include "platform/Log.h"

extern "C" {
// From WebStorage.js.
void cubefly_storage_mount(const char* folder, void (*loaded)(const char* error));
void cubefly_storage_sync(void (*failed)(const char* error));
int cubefly_storage_completed();
int cubefly_storage_failed();
}

namespace cubefly {

namespace {

std::function<void(const std::string&)>& ReadyCallback() {
    static std::function<void(const std::string&)> ready;
    return ready;
}

void OnLoaded(const char* error) {
    // Null and empty text both mean that loading went well.
    const std::string text = error != nullptr ? error : "";
    if (!text.empty()) {
        Log::Error(WebStorage::kLoadFailedLog + text);
    }
    // The slot is emptied before the callback runs, so the callback may itself call Mount without
    // its new entry being wiped, and it cannot run twice.
    auto ready = std::move(ReadyCallback());
    ReadyCallback() = nullptr;
    if (ready) {
        ready(text);
    }
}

void OnSyncFailed(const char* error) {
    Log::Error(std::string(WebStorage::kSyncFailedLog) + (error != nullptr ? error : "unknown"));
}

}  // namespace

void WebStorage::Mount(const std::string& folder,
                       std::function<void(const std::string& error)> ready) {
    ReadyCallback() = std::move(ready);
    cubefly_storage_mount(folder.c_str(), &OnLoaded);
}

void WebStorage::SyncNow() {
    cubefly_storage_sync(&OnSyncFailed);
}

int WebStorage::CompletedSyncs() {
    return cubefly_storage_completed();
}

int WebStorage::FailedSyncs() {
    return cubefly_storage_failed();
}

// The hook that platform-neutral code calls after a write; in this build it starts a storage sync.
void RequestFileSync() {
    WebStorage::SyncNow();
}

}  // namespace cubefly
