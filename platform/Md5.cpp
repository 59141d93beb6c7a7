/*
 * Spells out the sixteen bytes from Of as text, the high half of each byte first: 0x3A becomes
 * "3a".
 */
#include "platform/Md5.h"

namespace cubefly {

std::string Md5::Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const Digest digest = Of(bytes);
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const uint8_t byte : digest) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}

}  // namespace cubefly
