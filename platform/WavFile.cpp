/*
 * Converts between RIFF/WAVE bytes and 16-bit clips. DecodeWav first walks the chunks, noting the
 * format and where the samples lie, then checks what it found, and only then converts the samples,
 * so the format and data chunks may come in either order. EncodeWav16 writes one fixed layout: a
 * 44-byte header followed by the samples. Numbers are read and written byte by byte, low byte
 * first, whatever the host's byte order or alignment.
 */
#include "platform/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace cubefly {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFmtMinimum = 16;
constexpr size_t kExtensibleFmt = 40;
constexpr int kMaxChannels = 2;

uint16_t Read16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Read32(const unsigned char* p) {
    // Each byte is widened before its shift; as an int, a top byte of 128 or more would be shifted
    // into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

int16_t FromUnit(double v) {
    // Scaling by 32767 keeps both ends in int16_t: 1.0 gives 32767, -1.0 gives -32767, and 0.5
    // gives 16383.5, rounded to 16384.
    const double scaled = std::round(std::clamp(v, -1.0, 1.0) * 32767.0);
    return static_cast<int16_t>(scaled);
}

WavDecode Fail(std::string error) {
    return {std::nullopt, std::move(error)};
}

}  // namespace

WavDecode DecodeWav(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // The size test comes first so that neither comparison reads past the end. The RIFF size field
    // itself is not consulted.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return Fail("not a RIFF/WAVE file");
    }
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    bool haveFormat = false;
    const unsigned char* samples = nullptr;
    size_t sampleBytes = 0;

    size_t offset = 12;
    // Each round needs a whole chunk header, which also keeps the subtraction for available from
    // wrapping below zero.
    while (offset + kChunkHeader <= size) {
        const unsigned char* chunk = data + offset;
        const size_t length = Read32(chunk + 4);
        const size_t available = size - offset - kChunkHeader;
        // Writers that never finished their file leave the size of the last
        // chunk short or unset (0 or all ones); take what is there.
        const size_t body = std::min(length, available);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk body, so a shorter body would be
            // read past its end.
            if (body < kFmtMinimum) {
                return Fail("the format chunk is too short");
            }
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            rate = Read32(chunk + 12);
            bits = Read16(chunk + 22);
            if (format == kFormatExtensible) {
                // The sub-format GUID takes bytes 24 to 39 of the body, hence the minimum of 40.
                if (body < kExtensibleFmt) {
                    return Fail("the extensible format chunk is too short");
                }
                format = Read16(chunk + 8 + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Points into the caller's bytes without copying; the samples are converted before the
            // function returns. If there are several data chunks, the last one counts.
            samples = chunk + kChunkHeader;
            sampleBytes = (length == 0 || length > available) ? available : length;
        }
        // Chunks are padded to an even length: a body of 5 bytes advances the offset by 8 + 5 + 1
        // = 14. Using body, not length, keeps a huge declared size from carrying the offset far
        // past the end.
        offset += kChunkHeader + body + (body & 1u);
    }
    if (!haveFormat) {
        return Fail("the file has no format chunk");
    }
    if (samples == nullptr) {
        return Fail("the file has no data chunk");
    }
    // Ruling out 0 channels here, and 0 bits below, keeps frameBytes from being 0 in the division.
    if (channels < 1 || channels > kMaxChannels) {
        return Fail("only mono and stereo sound is supported, not " + std::to_string(channels) +
                    " channels");
    }
    if (rate == 0) {
        return Fail("the sample rate is 0");
    }
    const bool isFloat = format == kFormatFloat && bits == 32;
    const bool isInt =
        format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!isFloat && !isInt) {
        return Fail("unsupported sample format " + std::to_string(format) + " with " +
                    std::to_string(bits) + " bits");
    }

    PcmClip clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    const size_t width = bits / 8u;
    const size_t frameBytes = width * channels;
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo hold two 4-byte frames, so
    // count is 4.
    const size_t count = (sampleBytes / frameBytes) * channels;
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = samples + i * width;
        int16_t value = 0;
        if (isFloat) {
            float f = 0.0f;
            // Copied because p need not be aligned for a float.
            std::memcpy(&f, p, sizeof f);
            // NaN would pass through the clamp and has no int16_t value, so it becomes silence, as
            // do infinities.
            value = FromUnit(std::isfinite(f) ? f : 0.0f);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            value = static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);
        } else {
            // The top 16 bits of a wider sample.
            value = static_cast<int16_t>(Read16(p + width - 2));
        }
        clip.samples[i] = value;
    }
    return {std::move(clip), {}};
}

std::string EncodeWav16(const PcmClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    const auto channels = static_cast<uint16_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // then the samples. 1000 samples give 2036 here and a file of 2044 bytes.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, rate * channels * 2u);
    Put16(out, static_cast<uint16_t>(channels * 2u));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    // Two bytes per sample make the data length even, so no pad byte follows.
    for (int16_t sample : clip.samples) {
        Put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

}  // namespace cubefly
