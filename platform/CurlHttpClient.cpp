/*
 * Fetches http, https and file addresses for the game: Get hands back a request at once, and
 * repeated calls of Poll move the work along and complete it. Remote addresses share one libcurl
 * multi handle that is driven inside Poll; the library is loaded at the first of them. Local files
 * are read on a worker thread into a shared LocalRead, which Poll collects. The client holds its
 * requests weakly, so a caller that lets go of its request cancels it. What is still open at the
 * end is completed by the destructor with a shut-down error.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "platform/LoadedLibrary.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

// Schemes libcurl may use; redirects may only lead to the web ones, so a
// server can never make the game read a local file. Local files never reach
// libcurl, which would read them inside Poll.
constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kRedirectProtocols = "http,https";
// libcurl counts a 404 as a successful transfer unless told otherwise, so Finish compares the
// status with this itself.
constexpr long kHttpErrorStatus = 400;
constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";

}  // namespace

// libcurl, opened at the first request for a remote address (see
// LoadedLibrary).
struct CurlApi {
    // decltype takes just the type from libcurl's header, so the pointers have the exact
    // signatures without the program linking to the library.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;

    // The process's one copy, set up once; null with the reason in `error`
    // when libcurl cannot be had.
    static const CurlApi* Get(std::string& error) {
        // Kept for the life of the process: the loading is tried once, and later calls report the
        // same reason.
        static std::string failure;
        static const CurlApi* const api = []() -> const CurlApi* {
            // Static because its address is returned and used long after this lambda has ended.
            static CurlApi loaded;
            LoadedLibrary* library = LoadedLibrary::Open({"libcurl.so.4", "libcurl.so"}, failure);
            if (library == nullptr) {
                return nullptr;
            }
            std::string missing;
            library->Bind(loaded.global_init, "curl_global_init", missing);
            library->Bind(loaded.easy_init, "curl_easy_init", missing);
            library->Bind(loaded.easy_setopt, "curl_easy_setopt", missing);
            library->Bind(loaded.easy_cleanup, "curl_easy_cleanup", missing);
            library->Bind(loaded.easy_getinfo, "curl_easy_getinfo", missing);
            library->Bind(loaded.easy_strerror, "curl_easy_strerror", missing);
            library->Bind(loaded.multi_init, "curl_multi_init", missing);
            library->Bind(loaded.multi_add_handle, "curl_multi_add_handle", missing);
            library->Bind(loaded.multi_remove_handle, "curl_multi_remove_handle", missing);
            library->Bind(loaded.multi_cleanup, "curl_multi_cleanup", missing);
            library->Bind(loaded.multi_perform, "curl_multi_perform", missing);
            library->Bind(loaded.multi_info_read, "curl_multi_info_read", missing);
            library->Bind(loaded.multi_strerror, "curl_multi_strerror", missing);
            // Names are gathered over all the Bind calls and checked once, before any of the
            // pointers is used.
            if (!missing.empty()) {
                failure = library->Name() + " lacks " + missing;
                return nullptr;
            }
            // Has to run before any handle is made; the static initialiser ensures that it runs
            // once.
            loaded.global_init(CURL_GLOBAL_DEFAULT);
            return &loaded;
        }();
        if (api == nullptr) {
            error = "HTTP is unavailable: " + failure;
        }
        return api;
    }
};

namespace {

// Rounds to the nearest millisecond: 1.2346 s gives 1234.6, plus 0.5 is 1235.1, cut to 1235. Zero
// and negative times give 0, with which libcurl sets no total time limit and uses its own default
// for connecting.
long Milliseconds(double seconds) {
    return seconds <= 0.0 ? 0L : static_cast<long>(seconds * 1000.0 + 0.5);
}

// Header lines arrive with their line ending, which has no place in an error message.
std::string TrimLine(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

std::string BodyLimitError(size_t maxBytes) {
    return "Response body exceeds the limit of " + std::to_string(maxBytes) + " bytes";
}

bool IsFileAddress(std::string_view url) {
    return url.size() >= kFileScheme.size() &&
           std::equal(kFileScheme.begin(), kFileScheme.end(), url.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The local path of a "file://" address (percent-escapes decoded); false
// with the reason when it names another host or no plain path.
bool LocalPath(std::string_view url, std::string& path, std::string& error) {
    std::string_view rest = url.substr(kFileScheme.size());
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (slash == std::string_view::npos ||
        !(host.empty() || std::equal(host.begin(), host.end(), kLocalHost.begin(), kLocalHost.end(),
                                     [](char a, char b) {
                                         return std::tolower(static_cast<unsigned char>(a)) == b;
                                     }))) {
        error = "Not a local file address: " + std::string(url);
        return false;
    }
    rest = rest.substr(slash);
    // Cut before decoding, so that an escaped "%3F" or "%23" stays in the path as a real '?' or
    // '#'.
    rest = rest.substr(0, rest.find_first_of("?#"));
    path.clear();
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            // Both digits must lie within the text: "%4" at the end is refused. The second is
            // looked at only when the first is good. "%41" gives 4 * 16 + 1 = 65, the letter 'A'.
            const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
            const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
            if (low < 0) {
                error = "Bad escape in the file address: " + std::string(url);
                return false;
            }
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // open takes a zero-terminated string, so a decoded "%00" would silently cut the path
        // short.
        if (c == '\0') {
            error = "Bad character in the file address: " + std::string(url);
            return false;
        }
        path.push_back(c);
    }
    return true;
}

}  // namespace

// One read of a local file: filled on the client's thread, taken in Poll.
struct CurlHttpClient::LocalRead {
    // Guards done. The results are written before done is set under the lock, and Poll reads them
    // after seeing it, so they need no lock of their own.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string path;
    size_t maxBytes = 0;
    // The default stands for failures that set just an error text, such as a file that cannot be
    // opened.
    HttpResult result = HttpResult::ConnectionError;
    std::string body;
    std::string error;

    // Never waits on anything but the disk: opened without blocking, and read
    // only when it is a regular file within the size limit.
    void Read() {
        // O_NONBLOCK keeps the opening of a named pipe with no writer from hanging the thread.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            error = "Couldn't open file " + path + ": " +
                    std::error_code(errno, std::generic_category()).message();
            return;
        }
        struct stat status {};
        // Asked of the open descriptor and not of the path, so that the file checked is the one
        // read.
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            error = path + " is not a regular file";
            return;
        }
        if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
            ::close(fd);
            result = HttpResult::DataProcessingError;
            error = BodyLimitError(maxBytes);
            return;
        }
        // Read to the end, within the limit also when the file grows meanwhile.
        std::string bytes;
        bytes.reserve(static_cast<size_t>(status.st_size));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = "Couldn't read file " + path + ": " +
                        std::error_code(errno, std::generic_category()).message();
                ::close(fd);
                return;
            }
            if (got == 0) {
                break;
            }
            // Counted before appending, so that bytes never grows past the limit.
            if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
                ::close(fd);
                result = HttpResult::DataProcessingError;
                error = BodyLimitError(maxBytes);
                return;
            }
            bytes.append(buffer, static_cast<size_t>(got));
        }
        ::close(fd);
        // Handed over at the very end, so a failed read leaves the body empty.
        body = std::move(bytes);
        result = HttpResult::Success;
    }
};

// State of one request. libcurl keeps raw pointers to it and to its errorBuffer, so it lives on
// the heap and must not go before its easy handle is removed. easy is null for local files and for
// requests that could not be started.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<HttpRequest> request;
    std::string url;
    std::string body;
    std::string statusLine;  // of the last answer, e.g. "HTTP/1.1 404 Not Found"
    size_t maxBody = 0;
    bool tooLarge = false;
    std::shared_ptr<LocalRead> local;  // for a "file://" address
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Counts the bytes after decoding, so a small compressed answer that unpacks to more than
        // the limit is stopped as well. tooLarge lets Finish tell this from other write errors.
        if (self->body.size() + bytes > self->maxBody) {
            self->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        self->body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const std::string_view line(data, bytes);
        // Each answer in a chain of redirects starts with its own status line, so what remains at
        // the end belongs to the last answer.
        if (line.rfind("HTTP/", 0) == 0) {
            self->statusLine = TrimLine(std::string(line));
            self->body.clear();  // a body belongs to the answer after this status line
        }
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient(HttpSettings settings) : settings_(std::move(settings)) {
    if (settings_.userAgent.empty()) {
#ifdef CUBEFLY_VERSION
        settings_.userAgent = std::string("Cubefly/") + CUBEFLY_VERSION;
#else
        settings_.userAgent = "Cubefly";
#endif
    }
}

// Tried once, at the first remote address. A failure is logged that one time, and its reason stays
// in unavailable_ for Finish to give to each later request.
bool CurlHttpClient::SetUp() {
    if (setUp_) {
        return api_ != nullptr && multi_ != nullptr;
    }
    setUp_ = true;
    api_ = CurlApi::Get(unavailable_);
    if (api_ == nullptr) {
        Log::Error(unavailable_);
        return false;
    }
    multi_ = api_->multi_init();
    if (multi_ == nullptr) {
        unavailable_ = "HTTP client could not be set up: curl_multi_init failed";
        Log::Error(unavailable_);
    }
    return multi_ != nullptr;
}

CurlHttpClient::~CurlHttpClient() {
    files_.reset();  // the read under way ends first
    for (auto& transfer : transfers_) {
        if (auto request = transfer->request.lock()) {
            request->Complete(HttpResult::ConnectionError, 0, {}, kShutDownError);
        }
        if (transfer->easy != nullptr) {
            // libcurl wants an easy handle taken out of the multi handle before it is cleaned up,
            // and the multi handle cleaned up last.
            api_->multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
            api_->easy_cleanup(transfer->easy);
        }
    }
    transfers_.clear();
    if (multi_ != nullptr) {
        api_->multi_cleanup(static_cast<CURLM*>(multi_));
    }
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string_view url) {
    auto request = std::make_shared<HttpRequest>(std::string(url));
    auto transfer = std::make_unique<Transfer>();
    // A weak reference: the caller owns the request, and Poll drops the transfer once nobody holds
    // it.
    transfer->request = request;
    transfer->url = std::string(url);
    transfer->maxBody = settings_.maxBodyBytes;
    if (IsFileAddress(url)) {
        StartLocalRead(*transfer);
        transfers_.push_back(std::move(transfer));
        return request;
    }
    transfer->easy = SetUp() ? api_->easy_init() : nullptr;
    CURL* easy = transfer->easy;
    if (easy == nullptr) {
        // Reported at the next Poll, like every other outcome.
        transfers_.push_back(std::move(transfer));
        return request;
    }
    api_->easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    api_->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals, which act on the whole process and not on one thread.
    api_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    api_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    api_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
    api_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api_->easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
    api_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                      Milliseconds(settings_.connectTimeoutSeconds));
    api_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings_.totalTimeoutSeconds));
    // Refuses an answer whose announced size is over the limit; OnBody handles those that announce
    // none.
    api_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                      static_cast<curl_off_t>(settings_.maxBodyBytes));
    api_->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can decode
    api_->easy_setopt(easy, CURLOPT_USERAGENT, settings_.userAgent.c_str());
    // Unlike the string options above, this buffer is not copied by libcurl but written to during
    // the transfer.
    api_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    api_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    api_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    api_->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    api_->easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // Lets Poll find the transfer again from the handle in a completion message.
    api_->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (api_->multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        // With easy set to null, the next Poll reports this request as failed to start.
        api_->easy_cleanup(easy);
        transfer->easy = nullptr;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

// First sweeps the list for dropped, local and unstarted requests, then drives libcurl and
// finishes what it reports as done. Remove erases the entry, so in the sweep i moves on only when
// the entry stays.
void CurlHttpClient::Poll() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    // Requests nobody waits for any more, and requests that never got going.
    for (size_t i = 0; i < transfers_.size();) {
        Transfer& transfer = *transfers_[i];
        if (transfer.request.expired()) {
            Remove(transfer);
            continue;
        }
        if (transfer.local != nullptr) {
            LocalRead& read = *transfer.local;
            std::unique_lock lock(read.mutex);
            if (settings_.waitForLocalFiles) {
                // With this setting Poll blocks until the read has ended, so a local file is
                // complete at the first Poll after Get.
                read.finished.wait(lock, [&read] { return read.done; });
            }
            if (read.done) {
                // Unlocked first, because FinishLocalRead may drop the last reference to the
                // LocalRead, and the lock would then release a mutex that is gone.
                lock.unlock();
                FinishLocalRead(transfer);
                continue;
            }
            ++i;
            continue;
        }
        if (transfer.easy == nullptr) {
            Finish(transfer, CURLE_FAILED_INIT);
            continue;
        }
        ++i;
    }
    // With local reads alone there is nothing for libcurl to do.
    const bool remote = std::any_of(transfers_.begin(), transfers_.end(), [](const auto& transfer) {
        return transfer->local == nullptr;
    });
    if (multi == nullptr || !remote) {
        return;
    }
    int running = 0;
    const CURLMcode code = api_->multi_perform(multi, &running);
    if (code != CURLM_OK) {
        Log::Error(std::string("HTTP client: ") + api_->multi_strerror(code));
    }
    int queued = 0;
    while (CURLMsg* message = api_->multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        api_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Copied out now, because the message is no longer valid once Finish has removed the
        // handle.
        const CURLcode result = message->data.result;
        if (transfer != nullptr) {
            Finish(*transfer, static_cast<int>(result));
        }
    }
}

// Maps libcurl's code and the HTTP status to the game's result. The order of the cases matters:
// stopping in OnBody also ends as a write error, so tooLarge is asked before the general write
// error. A 404 is a ProtocolError with its status line as the text, and it keeps its body.
void CurlHttpClient::Finish(Transfer& transfer, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    if (transfer.easy != nullptr) {
        api_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    }
    HttpResult result = HttpResult::Success;
    std::string error;
    if (code == CURLE_OK) {
        if (status >= kHttpErrorStatus) {
            result = HttpResult::ProtocolError;
            error = transfer.statusLine.empty() ? "HTTP status " + std::to_string(status)
                                                : transfer.statusLine;
        }
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result = HttpResult::DataProcessingError;
        error = BodyLimitError(settings_.maxBodyBytes);
    } else if (code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR) {
        result = HttpResult::DataProcessingError;
        error = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : api_->easy_strerror(code);
    } else if (api_ == nullptr || multi_ == nullptr) {
        // Stands before the last case because that one may call easy_strerror, which needs a
        // loaded library.
        result = HttpResult::ConnectionError;
        error = unavailable_;
    } else {
        result = HttpResult::ConnectionError;
        error = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : api_->easy_strerror(code);
    }
    // The request and the body are taken out first, since Remove destroys the transfer. Completing
    // comes last, when the client is done with the entry.
    std::shared_ptr<HttpRequest> request = transfer.request.lock();
    std::string body = std::move(transfer.body);
    Remove(transfer);
    if (request) {
        const bool answered = result == HttpResult::Success || result == HttpResult::ProtocolError;
        // A body cut short by a failure is not handed out; only complete answers, error pages
        // included, carry one.
        request->Complete(result, status, answered ? std::move(body) : std::string(),
                          std::move(error));
    }
}

void CurlHttpClient::StartLocalRead(Transfer& transfer) {
    auto read = std::make_shared<LocalRead>();
    read->maxBytes = settings_.maxBodyBytes;
    transfer.local = read;
    if (!LocalPath(transfer.url, read->path, read->error)) {
        // No job has been posted yet, so this is set without the lock.
        read->done = true;  // reported at the next Poll
        return;
    }
    if (files_ == nullptr) {
        files_ = std::make_unique<WorkerThread>();
    }
    // The job shares ownership of the read, so it can finish even when the request was dropped and
    // its transfer removed meanwhile. A job told that it was given up leaves the disk alone and
    // reports the shut-down error.
    files_->Post([read](bool givenUp) {
        if (givenUp) {
            read->error = kShutDownError;
        } else {
            read->Read();
        }
        {
            const std::lock_guard lock(read->mutex);
            read->done = true;
        }
        read->finished.notify_all();
    });
}

void CurlHttpClient::FinishLocalRead(Transfer& transfer) {
    const std::shared_ptr<LocalRead> read = transfer.local;
    std::shared_ptr<HttpRequest> request = transfer.request.lock();
    Remove(transfer);
    if (request) {
        // The status is 0, as a local file has no HTTP answer. Moving the texts out is fine
        // because the worker no longer touches them once done is set.
        request->Complete(read->result, 0, std::move(read->body), std::move(read->error));
    }
}

// Frees the libcurl handle and erases the entry, which destroys the transfer; the reference passed
// in must not be used afterwards.
void CurlHttpClient::Remove(Transfer& transfer) {
    if (transfer.easy != nullptr) {
        api_->multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
        api_->easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [&](const auto& owned) { return owned.get() == &transfer; });
    if (it != transfers_.end()) {
        transfers_.erase(it);
    }
}

}  // namespace cubefly
