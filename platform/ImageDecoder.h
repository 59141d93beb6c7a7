// Decodes pictures from outside (downloads, local copies) on a thread of its
// own, so that a large or hostile picture never holds up a frame: Decode
// takes the bytes and returns at once; the frame thread looks at the job once
// a frame and takes the result when it is done. Scaling the picture down to
// the size it is shown at, and storing the bytes once they proved to be a
// sound picture, happen on that thread too.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ImageFile.h"
#include "platform/WorkerThread.h"

namespace cubefly {

class ImageDecoder {
public:
    struct Request {
        int maxSide = ImageFile::kMaxSide;  // pictures declaring more are refused
        int fitSide = 0;  // larger ones are scaled down to fit; 0: kept as they are
        // Unless empty: the bytes as they were given (not the scaled picture)
        // are written here, replaced in one step, once they decoded as a
        // picture within maxSide; refused bytes are never written.
        std::filesystem::path storeAt;
    };

    struct Result {
        PixelImage image;
        bool stored = false;     // written where the request said
        std::string storeError;  // why it could not be written there
        std::string error;       // why the picture was refused; empty on success

        bool IsOk() const { return error.empty(); }
    };

    class Job {
    public:
        // Asked on the frame thread; when the decoder waits for results, it
        // waits here until the job is done.
        bool IsDone();
        // The result, once; only when done.
        Result Take();

    private:
        friend class ImageDecoder;

        std::mutex mutex_;
        std::condition_variable finished_;
        bool done_ = false;
        bool wait_ = false;
        std::string bytes_;
        Request request_;
        Result result_;
    };

    static constexpr const char* kShutDownError = "the image decoder shut down";

    // waitForResults: for runs whose frames must not depend on the machine's
    // speed (the headless driver, the screenshot mode).
    explicit ImageDecoder(bool waitForResults = false) : waitForResults_(waitForResults) {}

    // A job nobody holds any more is skipped.
    std::shared_ptr<Job> Decode(std::string bytes, Request request);

    // The whole work of one job, on the calling thread.
    static Result DecodeNow(std::string_view bytes, const Request& request);

private:
    bool waitForResults_;
    WorkerThread worker_;
};

}  // namespace cubefly
