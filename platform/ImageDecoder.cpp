/*
 * Moves picture decoding off the calling thread. Decode fills a Job and posts a closure to the
 * worker, which runs DecodeNow and publishes the result under the job's mutex; IsDone and Take
 * read it under that same mutex.
 */
#include "platform/ImageDecoder.h"

#include <system_error>
#include <utility>

#include "platform/AtomicFile.h"

namespace cubefly {

bool ImageDecoder::Job::IsDone() {
    std::unique_lock lock(mutex_);
    if (wait_) {
        // Waiting releases the mutex, so the worker can publish; the predicate covers a job that
        // finished before the wait began.
        finished_.wait(lock, [this] { return done_; });
    }
    return done_;
}

ImageDecoder::Result ImageDecoder::Job::Take() {
    const std::lock_guard lock(mutex_);
    return std::move(result_);
}

ImageDecoder::Result ImageDecoder::DecodeNow(std::string_view bytes, const Request& request) {
    Result result;
    ImageFile::Decoded decoded = ImageFile::Decode(bytes, request.maxSide);
    if (!decoded.IsOk()) {
        result.error = std::move(decoded.error);
        return result;
    }
    // A failed write leaves error empty, so the picture still counts as decoded and just
    // storeError tells of it.
    if (!request.storeAt.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(request.storeAt.parent_path(), ignored);
        const WriteResult written = WriteFileAtomically(request.storeAt, bytes);
        result.stored = written.ok;
        result.storeError = written.error;
    }
    result.image = request.fitSide > 0
                       ? ImageFile::FitWithin(std::move(decoded.image), request.fitSide)
                       : std::move(decoded.image);
    return result;
}

std::shared_ptr<ImageDecoder::Job> ImageDecoder::Decode(std::string bytes, Request request) {
    auto job = std::make_shared<Job>();
    // These fields are set without the lock, which is sound because the worker gets the job only
    // at Post.
    job->wait_ = waitForResults_;
    job->bytes_ = std::move(bytes);
    job->request_ = request;
    const std::weak_ptr<Job> weak = job;
    worker_.Post([weak](bool givenUp) {
        const std::shared_ptr<Job> held = weak.lock();
        if (held == nullptr) {
            return;  // nobody waits for it any more
        }
        Result result;
        if (givenUp) {
            // A job given up is still marked done below, otherwise a waiting IsDone would never
            // return.
            result.error = kShutDownError;
        } else {
            // The job's own fields are the worker's until it is marked done.
            result = DecodeNow(held->bytes_, held->request_);
        }
        {
            const std::lock_guard lock(held->mutex_);
            held->result_ = std::move(result);
            held->bytes_.clear();
            held->bytes_.shrink_to_fit();
            held->done_ = true;
        }
        held->finished_.notify_all();
    });
    return job;
}

}  // namespace cubefly
