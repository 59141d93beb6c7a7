/*
 * Supplies cross-promotion tests with catalogues and pictures as byte strings, and with runs of
 * the app. One context lasts for the whole test while NewRun replaces the engine on top of it, so
 * the data directory and the clock carry over from run to run. NewRun has to come before any
 * stepping, as the step functions use the engine it makes. StepUntil is for waiting on the server
 * in real time, StepSeconds for moving game time by a set amount.
 */
#include "tests/crosspromotion/CrossPromotionFixture.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace cubefly::test {

namespace fs = std::filesystem;

// An entry with fewer than three texts throws std::out_of_range from at().
std::string Catalogue(const std::vector<std::vector<std::string>>& games) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& game : games) {
        list.push_back({{"name", game.at(0)},
                        {"bundleId", game.at(1)},
                        {"icon", game.at(2)},
                        {"appleId", "1"}});
    }
    return nlohmann::json{{"games", list}}.dump();
}

std::string PngBytes(int width, int height, uint32_t rgba) {
    PixelImage image;
    image.width = width;
    image.height = height;
    // Each factor is widened before the multiplication, so the product is not computed in int.
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            // The colour is packed with red in the top byte: 0x3A86FFFF gives 0x3A, 0x86, 0xFF,
            // 0xFF for shifts of 24, 16, 8 and 0.
            image.rgba[i + k] = static_cast<uint8_t>(rgba >> (24 - 8 * k));
        }
    }
    const std::vector<uint8_t> png = ImageFile::EncodePng(image);
    return std::string(png.begin(), png.end());
}

namespace {

// The CRC-32 that PNG chunks carry, worked out bit by bit. `0u - (crc & 1u)` is all ones when the
// low bit is set and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended into the upper bits where
        // char is signed.
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// PNG stores its numbers high byte first: 1080, or 0x438, is written as 00 00 04 38.
void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length counts the data alone, while the checksum covers type and data but not the length.
void Chunk(std::string& out, const std::string& type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    PutBigEndian(out, Crc32(body));
}

}  // namespace

std::string PngHeaderOnly(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // The explicit count is needed because the literal contains zero bytes, at which the string
    // would otherwise end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10));
    Chunk(png, "IEND", "");
    return png;
}

// The frame's length of 17 is made of 2 bytes for itself, 1 for the precision, 4 for the sizes, 1
// for the component count and 3 for each of three components.
std::string JpegHeaderOnly(int width, int height) {
    std::string jpeg = "\xFF\xD8\xFF\xC0";
    jpeg += std::string("\x00\x11\x08", 3);  // length 17, 8 bits
    // Height comes first here, unlike in PNG. Each size has 16 bits, so 70000 would be stored as
    // 4464.
    for (const int size : {height, width}) {
        jpeg.push_back(static_cast<char>((size >> 8) & 0xFF));
        jpeg.push_back(static_cast<char>(size & 0xFF));
    }
    jpeg += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);  // three components
    jpeg += "\xFF\xD9";
    return jpeg;
}

// A file that cannot be opened yields an empty string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

PlatformOptions CrossPromotionFixture::MakePlatformOptions(const fs::path& dir) {
    PlatformOptions options;
    options.dataDir = dir / "data";
    options.resourceRoot = CUBEFLY_SOURCE_DIR;
    options.logToFile = false;
    options.packageId = kOwnPackage;
    return options;
}

PlatformServicesOptions CrossPromotionFixture::MakeServicesOptions(bool waitForPictures) {
    PlatformServicesOptions options;
    options.waitForBackgroundWork = waitForPictures;
    options.audio.output = AudioSettings::Output::Silent;
    options.http.connectTimeoutSeconds = 2.0;
    options.http.totalTimeoutSeconds = 5.0;
    auto clock = std::make_unique<ManualWallClock>(kStartUtc);
    // The clock is about to be moved into the options, so this plain pointer is what lets tests
    // set the time later. It does not own the clock.
    clock_ = clock.get();
    options.clock = std::move(clock);
    return options;
}

// MakeServicesOptions writes `clock_` while `context_` is being built. That works because `dir_`
// and `clock_` are declared before `context_`: declared after it, `clock_` would be set back to
// null by its own initialiser.
CrossPromotionFixture::CrossPromotionFixture(bool waitForPictures)
    : context_(MakePlatformOptions(dir_.Path()), MakeServicesOptions(waitForPictures)) {}

CrossPromotionFixture::~CrossPromotionFixture() {
    engine_.reset();
}

CrossPromotionManager& CrossPromotionFixture::NewRun(const std::string& configUrl) {
    // Ends the old run before the new engine is built. Assigning alone would construct the second
    // engine while the first still existed.
    engine_.reset();
    engine_ = std::make_unique<Engine>(&context_);
    engine_->SetScreenSize(1080, 1920);
    // Requests complete inside Poll, so the engine's frames have to call it.
    engine_->AddPoller([this] { context_.Http().Poll(); });
    manager_ = engine_->CreateNode("CrossPromotionManager")->AddComponent<CrossPromotionManager>();
    // Must be set before the first step, because the manager loads its catalogue in the first
    // frame.
    manager_->androidConfig = configUrl;
    return *manager_;
}

// The condition is tested before the first step, so one that already holds costs no frame. The
// short sleep gives the server's thread time, while game time moves by `dt_` per frame however
// long that takes.
bool CrossPromotionFixture::StepUntil(const std::function<bool()>& condition, double limitSeconds) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        engine_->Step(dt_);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void CrossPromotionFixture::StepSeconds(float seconds, float dt) {
    const double end = engine_->Time() + seconds;
    // The tolerance absorbs rounding in the summed frame times. Half a second at 1/60 is 30
    // frames; a sum that ends just below 0.5 would otherwise cause a 31st.
    while (engine_->Time() + 1e-6 < end) {
        engine_->Step(dt);
    }
}

std::vector<fs::path> CrossPromotionFixture::FilesOutsideData() const {
    std::vector<fs::path> outside;
    const fs::path data = DataDir();
    for (auto it = fs::recursive_directory_iterator(dir_.Path()); it != fs::end(it); ++it) {
        if (it->path() == data) {
            // Keeps the walk from entering the data directory; the rest of the tree is still
            // visited.
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) {
            outside.push_back(it->path());
        }
    }
    return outside;
}

}  // namespace cubefly::test
