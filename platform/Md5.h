// The MD5 digest, for naming cache entries and files after addresses (not a
// security measure), from a small implementation of our own (Md5Portable.cpp):
// a few short texts a run do not need a cryptography library mapped and
// initialised at every start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cubefly {

class Md5 {
public:
    Md5() = delete;

    using Digest = std::array<uint8_t, 16>;

    static Digest Of(std::string_view bytes);
    // The digest as 32 lower-case hexadecimal digits.
    static std::string Hex(std::string_view bytes);
};

}  // namespace cubefly
