#include "platform/Md5.h"

#ifndef __EMSCRIPTEN__
#include <openssl/evp.h>

#include <memory>
#endif

namespace cubefly {

Md5::Digest Md5::Of(std::string_view bytes) {
#ifdef __EMSCRIPTEN__
    return PortableOf(bytes);
#else
    Digest digest{};
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    unsigned int length = 0;
    const bool ok =
        context != nullptr && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1 &&
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1 && length == digest.size();
    // OpenSSL without MD5 (a FIPS-only build) still gets the same names.
    return ok ? digest : PortableOf(bytes);
#endif
}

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
