// How far a drawn picture is from its reference, for tests that compare the
// two with a tolerance for the rasteriser's rounding: the mean difference per
// colour channel, and the share of pixels whose worst channel differs
// clearly (by more than 48 of 255).
#pragma once

#include <algorithm>
#include <cstdlib>

#include "engine/render/ImageCodec.h"

namespace cubefly::test {

struct PictureDifference {
    double meanPerChannel = 0.0;
    int clearlyDifferent = 0;  // pixels
    double clearShare = 0.0;   // of all pixels

    // The pictures must have the same size.
    static PictureDifference Of(const PixelImage& actual, const PixelImage& expected) {
        long long total = 0;
        PictureDifference result;
        for (size_t i = 0; i + 3 < actual.rgba.size() && i + 3 < expected.rgba.size(); i += 4) {
            int worst = 0;
            for (size_t c = 0; c < 3; ++c) {
                const int d = std::abs(actual.rgba[i + c] - expected.rgba[i + c]);
                total += d;
                worst = std::max(worst, d);
            }
            result.clearlyDifferent += worst > 48 ? 1 : 0;
        }
        const double pixels = static_cast<double>(actual.rgba.size() / 4);
        if (pixels > 0.0) {
            result.meanPerChannel = static_cast<double>(total) / (pixels * 3);
            result.clearShare = result.clearlyDifferent / pixels;
        }
        return result;
    }
};

}  // namespace cubefly::test
