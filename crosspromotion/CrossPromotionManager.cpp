/*
 * Fetches the catalogue and turns icon addresses into sprites, keeping local copies under the hash
 * of each address. Start leads to LoadConfig, which passes the local or downloaded text to
 * InitConfigJson; that filters the games, installs them and then runs the registered callbacks.
 * LoadSprite tries spriteDict_, then the local copy, then the address, and the last two end in
 * CreateAndCacheSprite. Downloads run as routines that look for their result once a frame, so
 * those answers come after the call has returned, while a sprite in memory is delivered within it.
 */
#include "crosspromotion/CrossPromotionManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "app/ActionUtils.h"
#include "app/CacheManager.h"
#include "app/FileUtils.h"
#include "app/HttpText.h"
#include "crosspromotion/CrossPromotionConfig.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/RunContext.h"
#include "engine/ui/Sprite.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/Md5.h"
#include "platform/Random.h"

namespace cubefly {

namespace {

constexpr const char* kInactiveError = "the cross-promotion manager is inactive";
constexpr const char* kFallbackIconName = "icon";

// Compares ASCII ranges directly, so neither the locale nor the sign of char matters, and bytes
// from 0x80 up are refused. "/" and "%" are refused too, which both IconFileName and FileUrl rely
// on.
bool IsSafeNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// Bytes of a UTF-8 sequence starting with `lead`, and how many UTF-16 units
// its character takes; 0 when `lead` cannot start one.
size_t SequenceLength(unsigned char lead, size_t& units) {
    units = 1;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong ones, so
    // valid two-byte leads begin at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    // Four-byte sequences encode characters above U+FFFF, which UTF-16 writes as a surrogate pair.
    // Leads above 0xF4 would lie beyond U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4) {
        units = 2;
        return 4;
    }
    return 0;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    return url.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
               return a == static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
           });
}

// The GET routine of the icons: the body is handed to the image decoder
// without a copy, and the frame thread looks once a frame for the picture.
// A body that is no picture, or one too large, is a data-processing error.
Routine LoadTextureRoutine(HttpClient& http, ImageDecoder& images, std::string url,
                           ImageDecoder::Request request,
                           ActionT<std::shared_ptr<ImageDecoder::Result>> onSuccess,
                           ActionT<std::string> onError) {
    // The routine outlives the call that started it, so it holds its strings and callbacks by
    // value. url is copied into the request because the refusal log below needs it again.
    const std::shared_ptr<HttpRequest> download = http.Get(url);
    while (!download->IsDone()) {
        co_await NextFrame{};
    }
    switch (download->Result()) {
        case HttpResult::Success:
            break;
        case HttpResult::ConnectionError:
        case HttpResult::ProtocolError:
        case HttpResult::DataProcessingError:
            ActionUtils::Execute(onError, download->Error());
            co_return;
        case HttpResult::InProgress:
            co_return;
    }
    const std::shared_ptr<ImageDecoder::Job> job = images.Decode(download->TakeBody(), request);
    while (!job->IsDone()) {
        co_await NextFrame{};
    }
    // Shared so that the success callback can move the image out of the result instead of copying
    // its pixels.
    auto result = std::make_shared<ImageDecoder::Result>(job->Take());
    if (!result->IsOk()) {
        // Only refused pictures are logged here; a failed download is reported through onError
        // alone.
        Log::Error(CrossPromotionManager::kImageRefusedLog + url + ": " + result->error);
        ActionUtils::Execute(onError, result->error);
        co_return;
    }
    ActionUtils::Execute(onSuccess, std::move(result));
}

}  // namespace

std::string CrossPromotionManager::GetHash(std::string_view plainText) {
    // ASCII as a UTF-16 text would be encoded: each character outside ASCII
    // (a surrogate pair counts as two) becomes one "?".
    std::string ascii;
    ascii.reserve(plainText.size());
    for (size_t i = 0; i < plainText.size();) {
        const auto byte = static_cast<unsigned char>(plainText[i]);
        if (byte < 0x80) {
            ascii.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        size_t units = 1;
        size_t length = SequenceLength(byte, units);
        // A byte that starts no sequence, or a sequence cut off by the end of the text, counts as
        // one "?" and advances by one byte. A text ending in 0xE2 0x82 lacks its third byte: 0xE2
        // gives "?", then 0x82, which starts nothing, gives another.
        if (length == 0 || i + length > plainText.size()) {
            length = 1;
            units = 1;
        } else {
            for (size_t k = 1; k < length; ++k) {
                // Continuation bytes have the form 10xxxxxx. At the first that does not, only the
                // lead byte is consumed, so an ASCII character after a broken lead is kept.
                if ((static_cast<unsigned char>(plainText[i + k]) & 0xC0) != 0x80) {
                    length = 1;
                    units = 1;
                    break;
                }
            }
        }
        ascii.append(units, '?');
        i += length;
    }
    return Md5::Hex(ascii);
}

std::string CrossPromotionManager::IconFileName(std::string_view url) {
    // Only the part after the last slash names the file, and a query stays in it: "a b.png?v=2"
    // becomes "a_b.png_v_2".
    const size_t slash = url.find_last_of('/');
    const std::string_view segment = slash == std::string_view::npos ? url : url.substr(slash + 1);
    std::string name;
    for (const char c : segment) {
        if (name.size() == kMaxIconNameBytes) {
            break;
        }
        name.push_back(IsSafeNameChar(c) ? c : '_');
    }
    // Nothing left, or only dots: the address named no file.
    if (name.find_first_not_of('.') == std::string::npos) {
        name = kFallbackIconName;
    }
    // The hash covers the whole address, so icons of the same name in different folders get
    // different files. With its 32 digits and the dash, a name is at most 129 bytes long.
    return GetHash(url) + "-" + name;
}

std::string CrossPromotionManager::ResolveIconAddress(std::string_view catalogueUrl,
                                                      std::string_view icon) {
    // A colon anywhere marks the address as whole, not only one that follows a scheme.
    const bool whole = icon.find(':') != std::string_view::npos;
    const bool climbs = icon.starts_with("..") || icon.find("/..") != std::string_view::npos;
    // What is returned unchanged here without an http, https or file scheme, such as "../a.png" or
    // "/a.png", is then turned down by IsAllowedIconAddress in InitConfigJson.
    if (icon.empty() || whole || climbs || icon.front() == '/' || icon.front() == '\\') {
        return std::string(icon);
    }
    // The query and fragment are cut off first, since a slash inside them would be taken for the
    // end of the folder.
    const std::string_view path = catalogueUrl.substr(0, catalogueUrl.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) {
        return std::string(icon);
    }
    // The slash is kept: "promo/config.json?v=1" and "icons/a.png" give "promo/icons/a.png".
    return std::string(path.substr(0, slash + 1)) + std::string(icon);
}

bool CrossPromotionManager::IsAllowedIconAddress(std::string_view catalogueUrl,
                                                 std::string_view icon) {
    constexpr std::string_view kFile = "file://";
    return HasScheme(icon, "http://") || HasScheme(icon, "https://") ||
           (HasScheme(icon, kFile) && HasScheme(catalogueUrl, kFile));
}

std::string CrossPromotionManager::FileUrl(std::string_view absolutePath) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolutePath) {
        if (IsSafeNameChar(c) || c == '/' || c == '~') {
            url.push_back(c);
        } else {
            // Without the cast, a negative char would give a negative index into kDigits. A blank,
            // 0x20, becomes "%20", and 0xC3 becomes "%C3".
            const auto byte = static_cast<unsigned char>(c);
            url.push_back('%');
            url.push_back(kDigits[byte >> 4]);
            url.push_back(kDigits[byte & 0x0F]);
        }
    }
    return url;
}

void CrossPromotionManager::OnAwake() {
    DontDestroyMonoSingleon::OnAwake();
    // LoadConfig and LoadSprite use cacheManager_ without a null check, so it must be set before
    // either runs.
    cacheManager_ = GetNode().GetComponent<CacheManager>();
    if (cacheManager_ == nullptr) {
        cacheManager_ = GetNode().AddComponent<CacheManager>();
    }
}

void CrossPromotionManager::Start() {
    LoadConfig();
}

void CrossPromotionManager::OnDestroy() {
    for (auto& [key, sprite] : spriteDict_) {
        // Others may still hold these sprites through shared pointers, so each is destroyed
        // explicitly; the icon's swap checks IsDestroyed before it shows one.
        sprite->Destroy();
    }
    spriteDict_.clear();
}

void CrossPromotionManager::LoadConfig() {
    if (JsonRecord::IsBlank(androidConfig)) {
        return;
    }
    // The key comes from the address, so a changed setting does not find the copy made for the
    // former one.
    const std::string cacheKey = GetHash(androidConfig);
    const std::optional<std::string> localFilePath = cacheManager_->Get(cacheKey);
    if (localFilePath && !localFilePath->empty()) {
        // A copy that vanished, or was damaged beyond reading, is downloaded again.
        FileUtils::ReadResult local = FileUtils::Read(*localFilePath, kMaxConfigFileBytes);
        if (local.status == FileUtils::ReadResult::Status::Ok) {
            InitConfigJson(local.text);
            return;
        }
    }
    // When the download fails, isInitDone_ stays false and the callbacks stay registered but are
    // not called, so the waiting icons remain invisible.
    HttpGetText(
        androidConfig,
        [this, cacheKey](std::string json) {
            const std::string path = FileUtils::GetWriteablePath(ConfigFileName);
            // Only a copy that reached the disk is remembered: an older copy
            // under the same name must not pass for this download.
            if (!path.empty() && FileUtils::WriteAllText(path, json)) {
                cacheManager_->Set(cacheKey, path, kConfigLifetimeSeconds);
            }
            // The text is installed even when it could not be stored; the copy on disk only serves
            // later runs.
            InitConfigJson(json);
        },
        [](std::string error) { Log::Error(kLoadConfigErrorLog + error); });
}

void CrossPromotionManager::InitConfigJson(const std::string& json) {
    try {
        JsonParse<CrossPromotionConfig> parsed = JsonRecord::Parse<CrossPromotionConfig>(json);
        if (parsed.status == JsonParse<CrossPromotionConfig>::Status::Failed) {
            Log::Error(kParseConfigErrorLog);
            return;
        }
        // Without a "games" value nothing is installed and no callback runs. An empty list does
        // count as a catalogue: isInitDone_ becomes true, and RandomGame returns nothing.
        if (parsed.status == JsonParse<CrossPromotionConfig>::Status::None ||
            !parsed.record->hasGames) {
            return;
        }
        const std::string& self = GetEngine().Context().GetDevice().GetPackageId();
        std::vector<CrossPromotionGame> games;
        games.reserve(parsed.record->games.size());
        for (CrossPromotionGame& game : parsed.record->games) {
            if (game.bundleId == self) {
                continue;
            }
            // Must come before the check below, which accepts only addresses with a scheme and
            // would refuse a relative "icons/a.png".
            game.icon = ResolveIconAddress(androidConfig, game.icon);
            // A game whose icon cannot be shown is not promoted.
            if (!IsAllowedIconAddress(androidConfig, game.icon)) {
                Log::Error(kIconAddressRefusedLog + game.icon);
                continue;
            }
            games.push_back(std::move(game));
        }
        // The games and the flag are set before the callbacks run, because the icon's callback
        // calls RandomGame at once. The flag also makes AddInitDoneCallback refuse additions made
        // from inside a callback.
        games_ = std::move(games);
        isInitDone_ = true;
        // A callback may remove others (or itself): each is called only while
        // it is still registered.
        const std::vector<InitDoneCallback> callbacks = initDoneCallbacks_;
        for (const InitDoneCallback& callback : callbacks) {
            if (callback && std::find(initDoneCallbacks_.begin(), initDoneCallbacks_.end(),
                                      callback) != initDoneCallbacks_.end()) {
                callback();
            }
        }
    } catch (const std::exception&) {
        // The try covers the callbacks as well: a std::exception thrown by one ends the loop and
        // is logged here, with the catalogue already installed.
        Log::Error(kParseConfigErrorLog);
    }
}

bool CrossPromotionManager::AddInitDoneCallback(InitDoneCallback callback) {
    if (isInitDone_ || !callback ||
        std::find(initDoneCallbacks_.begin(), initDoneCallbacks_.end(), callback) !=
            initDoneCallbacks_.end()) {
        return false;
    }
    initDoneCallbacks_.push_back(std::move(callback));
    return true;
}

void CrossPromotionManager::RemoveInitDoneCallback(const InitDoneCallback& callback) {
    // A callback that is not registered is ignored. The icon relies on this, as its OnDisable
    // removes the hook without knowing whether OnEnable added it.
    const auto found = std::find(initDoneCallbacks_.begin(), initDoneCallbacks_.end(), callback);
    if (found != initDoneCallbacks_.end()) {
        initDoneCallbacks_.erase(found);
    }
}

std::optional<CrossPromotionGame> CrossPromotionManager::RandomGame() const {
    if (games_.empty()) {
        return std::nullopt;
    }
    // The former pick is not remembered, so the same game may be drawn twice in a row.
    return games_[static_cast<size_t>(Random::Range(0, static_cast<int>(games_.size())))];
}

void CrossPromotionManager::LoadSprite(const std::string& url,
                                       ActionT<std::shared_ptr<Sprite>> onSuccess,
                                       ActionT<std::string> onError) {
    const std::string cacheKey = GetHash(url);
    if (const auto found = spriteDict_.find(cacheKey); found != spriteDict_.end()) {
        // Runs before LoadSprite returns, so callers must have their own state ready before the
        // call.
        ActionUtils::Execute(onSuccess, found->second);
        return;
    }
    const std::optional<std::string> cached = cacheManager_->Get(cacheKey);
    // FileUtils answers only for files inside the data directory, so a cache
    // file that names another place counts as no copy.
    if (cached && !cached->empty() && FileUtils::Exists(*cached)) {
        const std::string localPath = *cached;
        LoadTexture(
            FileUrl(localPath), {},
            [this, cacheKey, onSuccess](std::shared_ptr<ImageDecoder::Result> texture) {
                CreateAndCacheSprite(cacheKey, std::move(texture->image), onSuccess);
            },
            [onError, localPath](std::string) {
                ActionUtils::Execute(onError, kLoadImageError + localPath);
            });
        return;
    }
    // The downloaded bytes are written as they came, off the frame thread and
    // only once they decoded as a sound picture; only a file that reached
    // the disk is remembered. Loading it again decodes and scales it again.
    const std::string localPath = FileUtils::GetWriteablePath(IconFileName(url));
    LoadTexture(
        url, localPath,
        [this, cacheKey, localPath, onSuccess](std::shared_ptr<ImageDecoder::Result> texture) {
            // Storing and showing are independent: if the write failed, the error is logged and
            // the sprite is still delivered, but without a cache entry a later run downloads it
            // again.
            if (texture->stored) {
                cacheManager_->Set(cacheKey, localPath, kIconLifetimeSeconds);
            } else if (!texture->storeError.empty()) {
                Log::Error(FileUtils::kWriteError + texture->storeError);
            }
            CreateAndCacheSprite(cacheKey, std::move(texture->image), onSuccess);
        },
        [onError, url](std::string) { ActionUtils::Execute(onError, kLoadImageError + url); });
}

void CrossPromotionManager::HttpGetText(std::string url, ActionT<std::string> onSuccess,
                                        ActionT<std::string> onError) {
    // onError is copied, not moved, because it is needed again when the routine cannot start.
    // Without that call a caller such as the icon would wait for an answer that never comes.
    if (!StartRoutine(HttpGetTextRoutine(GetEngine().Context().Http(), std::move(url),
                                         std::move(onSuccess), onError))) {
        ActionUtils::Execute(onError, std::string(kInactiveError));
    }
}

void CrossPromotionManager::LoadTexture(std::string url, std::string storeAt,
                                        ActionT<std::shared_ptr<ImageDecoder::Result>> onSuccess,
                                        ActionT<std::string> onError) {
    ImageDecoder::Request request;
    // Local copies pass through here too, so a picture stored at its full size is fitted to
    // iconSide on each load.
    request.fitSide = iconSide;
    request.storeAt = storeAt;
    if (!StartRoutine(LoadTextureRoutine(GetEngine().Context().Http(),
                                         GetEngine().Context().Images(), std::move(url), request,
                                         std::move(onSuccess), onError))) {
        ActionUtils::Execute(onError, std::string(kInactiveError));
    }
}

void CrossPromotionManager::CreateAndCacheSprite(
    const std::string& cacheKey, PixelImage texture,
    const ActionT<std::shared_ptr<Sprite>>& onSuccess) {
    auto sprite = std::make_shared<Sprite>(GetEngine().Context().Sprites(), std::move(texture),
                                           glm::vec2(0.5f, 0.5f));
    // The map must own the sprite by the time it is delivered: the icon's swap holds it only
    // weakly during the fade-out and would otherwise find it gone.
    spriteDict_[cacheKey] = sprite;
    ActionUtils::Execute(onSuccess, sprite);
}

}  // namespace cubefly
