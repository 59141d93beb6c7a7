// The persistent manager of the catalogue of our other apps: downloads it once
// a run (a local copy serves for a day), leaves the running app out, picks a
// random entry, and delivers the apps' icons as sprites (downloaded once,
// decoded off the frame thread, scaled to the size they are shown at, kept on
// disk for a week and in memory for the run). The promotion icon asks it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DontDestroyMonoSingleon.h"
#include "crosspromotion/CrossPromotionGame.h"
#include "crosspromotion/InitDoneCallback.h"
#include "engine/Action.h"
#include "platform/ImageDecoder.h"

namespace cubefly {

class CacheManager;
class Sprite;

class CrossPromotionManager final : public DontDestroyMonoSingleon<CrossPromotionManager> {
public:
    static constexpr const char* ConfigFileName = "cross-promotion-config.json";
    // Paths of the catalogues on the content host, per store.
    static constexpr const char* kAndroidConfigPath = "cross-promotion/android/config.json";
    static constexpr const char* kIosConfigPath = "cross-promotion/ios/config.json";
    static constexpr const char* kAmazonConfigPath = "cross-promotion/amazon/config.json";
    static constexpr int kConfigLifetimeSeconds = 86400;
    static constexpr int kIconLifetimeSeconds = 604800;
    // Local copies larger than this are damaged: they are downloaded again.
    static constexpr size_t kMaxConfigFileBytes = 16u * 1024u * 1024u;
    // The most of an icon address's last segment that goes into its file name.
    static constexpr size_t kMaxIconNameBytes = 96;

    static constexpr const char* kLoadConfigErrorLog = "Load config error: ";
    static constexpr const char* kParseConfigErrorLog = "Parse config error";
    static constexpr const char* kLoadImageError = "Load image error: ";
    static constexpr const char* kImageRefusedLog = "Image refused: ";
    static constexpr const char* kIconAddressRefusedLog =
        "Icon address refused (a downloaded catalogue may only name http and https icons): ";
    // The longest side icons are kept at when the scene does not say.
    static constexpr int kDefaultIconSide = 200;

    // Settings of the scene: the catalogue addresses. Only the Android one is
    // read; empty or blank: no catalogue.
    std::string androidConfig;
    std::string iOSConfig;
    std::string amazonConfig;

    const std::string& configUrl() const { return androidConfig; }

    // A setting of the scene: the size, in pixels, the icon is shown at.
    // Larger pictures are scaled down to fit it before they are stored.
    int iconSide = kDefaultIconSide;

    // A uniformly drawn app of the catalogue; nothing while it is empty or
    // not loaded yet.
    std::optional<CrossPromotionGame> RandomGame() const;

    // Delivers the icon at `url` as a sprite: at once from memory, else from
    // the local copy, else from the address (then stored as a PNG file of the
    // scaled picture). On failure onError hears "Load image error: " and the
    // address or path.
    void LoadSprite(const std::string& url, ActionT<std::shared_ptr<Sprite>> onSuccess,
                    ActionT<std::string> onError);

    // Registers a callback for the moment the catalogue is installed: not
    // once it is (ask IsInitDone first), and not twice. True when stored.
    bool AddInitDoneCallback(InitDoneCallback callback);
    void RemoveInitDoneCallback(const InitDoneCallback& callback);
    bool IsInitDone() const { return isInitDone_; }

    // The catalogue in force, the running app left out.
    const std::vector<CrossPromotionGame>& Games() const { return games_; }
    size_t InitDoneCallbackCount() const { return initDoneCallbacks_.size(); }

    // Lower-case hexadecimal MD5 of the text in ASCII (others as "?").
    static std::string GetHash(std::string_view plainText);
    // The local file name of an icon: its address's hash, "-", and the
    // address's last path segment made into a safe file name.
    static std::string IconFileName(std::string_view url);
    // An icon address relative to the catalogue's ("icons/a.png") made whole;
    // whole addresses and ones that climb out ("../a.png") stay as they are.
    static std::string ResolveIconAddress(std::string_view catalogueUrl, std::string_view icon);
    // Whether a catalogue at catalogueUrl may name this icon address: an http
    // or https one; a "file://" one only in a local catalogue (the sample the
    // settings name), never in one that came from the network.
    static bool IsAllowedIconAddress(std::string_view catalogueUrl, std::string_view icon);
    // The "file://" address of an absolute local path, with the characters an
    // address cannot hold (blanks, "%", "#", "?", ...) percent-encoded.
    static std::string FileUrl(std::string_view absolutePath);

protected:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadConfig();
    void InitConfigJson(const std::string& json);
    void HttpGetText(std::string url, ActionT<std::string> onSuccess, ActionT<std::string> onError);
    // Downloads and decodes the picture at url, scaled to iconSide; the bytes
    // downloaded are stored at storeAt (unless that is empty) once they
    // decoded as a picture.
    void LoadTexture(std::string url, std::string storeAt,
                     ActionT<std::shared_ptr<ImageDecoder::Result>> onSuccess,
                     ActionT<std::string> onError);
    void CreateAndCacheSprite(const std::string& cacheKey, PixelImage texture,
                              const ActionT<std::shared_ptr<Sprite>>& onSuccess);

    std::vector<CrossPromotionGame> games_;
    std::map<std::string, std::shared_ptr<Sprite>> spriteDict_;
    std::vector<InitDoneCallback> initDoneCallbacks_;
    bool isInitDone_ = false;
    CacheManager* cacheManager_ = nullptr;
};

}  // namespace cubefly
