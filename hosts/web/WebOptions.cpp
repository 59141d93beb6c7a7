/*
 * Turns the page's query string into options. PageQuery fetches the text from the page, and Parse
 * walks its key=value pairs from left to right, stopping at the first bad value. Values are
 * compared as written, without percent-decoding.
 */
#include "hosts/web/WebOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <system_error>

#ifdef __EMSCRIPTEN__
extern "C" char* cubefly_page_query();  // platform/web/WebPage.js
#endif

namespace cubefly {

namespace {
constexpr std::string_view kSeed = "seed";
constexpr std::string_view kDraw = "draw";
constexpr std::string_view kEveryFrame = "every-frame";
}  // namespace

WebOptionsResult WebOptionsParser::Parse(std::string_view query) {
    WebOptionsResult result;
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    while (!query.empty()) {
        // Both clamps serve the last pair, which has no '&' after it. For "seed=7&x=1", end is 6,
        // the pair is "seed=7" and "x=1" is left.
        const size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        const size_t equals = pair.find('=');
        // Without a '=' the whole pair is the key and the value is empty, so a bare "seed" is
        // refused below.
        const std::string_view key = pair.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        if (key == kDraw) {
            if (value != kEveryFrame) {
                result.error = "draw wants 'every-frame', not '" + std::string(value) + "'";
                return result;
            }
            result.options.drawEveryFrame = true;
            continue;
        }
        if (key != kSeed) {
            continue;
        }
        uint64_t seed = 0;
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // from_chars stops at the first character that is no digit, so "7x" parses as 7 and is
        // caught by the end check.
        if (value.empty() || error != std::errc() || last != value.data() + value.size()) {
            result.error = "seed wants a whole number from 0 to 18446744073709551615, not '" +
                           std::string(value) + "'";
            // Drops a seed accepted earlier, as in "seed=1&seed=x".
            result.options.seed.reset();
            return result;
        }
        result.options.seed = seed;
    }
    return result;
}

std::string WebOptionsParser::PageQuery() {
#ifdef __EMSCRIPTEN__
    char* query = cubefly_page_query();
    std::string text = query != nullptr ? query : "";
    // The page's string belongs to the caller; it is copied before being freed, and freeing null
    // does nothing.
    std::free(query);
    return text;
#else
    return {};
#endif
}

}  // namespace cubefly
