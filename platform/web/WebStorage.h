// The browser's lasting files: the data directory is a folder of the
// in-memory file system mounted on IndexedDB. Mount loads what the last visits
// kept before anything reads it; after that, every finished write
// (RequestFileSync) and every trip of the page to the background (SyncNow)
// copies the folder back. Syncs never overlap: a request made while one runs
// starts another when it ends. A sync that fails is logged, and the next
// request tries again.
#pragma once

#include <functional>
#include <string>

namespace cubefly {

class WebStorage {
public:
    static constexpr const char* kSyncFailedLog = "Saving to the browser's storage failed: ";
    static constexpr const char* kLoadFailedLog =
        "The browser's storage could not be read; this visit starts from empty files: ";

    // Mounts the folder and loads it; `ready` runs once loading has ended, with
    // an empty text or what went wrong (the folder is then usable but starts
    // empty, and whatever is written is kept when the storage allows it).
    static void Mount(const std::string& folder,
                      std::function<void(const std::string& error)> ready);
    // Starts a sync now (or right after the running one).
    static void SyncNow();
    // Syncs finished since the page loaded, and those that failed.
    static int CompletedSyncs();
    static int FailedSyncs();
};

}  // namespace cubefly
