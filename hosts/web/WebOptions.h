// The browser host's options, from the page address's query: the phone build
// takes none from a player, but QA and the browser tests fix the random seed
// with ?seed=N, as the desktop's --seed does, and the benchmark asks for
// ?draw=every-frame. Unknown keys are left to the
// page; a bad seed is refused with the reason, and the game then runs unseeded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cubefly {

struct WebOptions {
    std::optional<uint64_t> seed;
    // ?draw=every-frame: every frame is drawn, even one that shows what the
    // canvas shows already (for the benchmark of frame times); else such a
    // frame is not drawn, and an idle screen costs the game's step alone.
    bool drawEveryFrame = false;
};

struct WebOptionsResult {
    WebOptions options;
    std::string error;  // empty when the query was understood
};

class WebOptionsParser {
public:
    // A query as in location.search ("?seed=7&x=1", the '?' optional).
    static WebOptionsResult Parse(std::string_view query);
    // The query of the page this build runs in.
    static std::string PageQuery();
};

}  // namespace cubefly
