// The colours of what the screens draw straight on the theme's background:
// near-black ink where the background is light, white where it is dark,
// whichever reads better, chosen every frame from the background's shown
// colour (so it follows a new theme, a new level's pick and the dark
// background's transition). Labels take the ink; the frames of the controls
// (the rings around buttons and plates, whose insides have fixed colours)
// take the matching ring colour, so that every control stands out from the
// background it lies on; outlines (the halo of the tutorial's hand) take the
// opposite of the ink.
#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace cubefly {

class Image;
class Text;

class ThemeInk final : public Component {
public:
    static constexpr Color DarkInk{0.043f, 0.051f, 0.071f, 1.0f};  // #0B0D12
    static constexpr Color LightInk{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color DarkRing{0.106f, 0.125f, 0.188f, 1.0f};  // #1B2030
    static constexpr Color LightRing{1.0f, 1.0f, 1.0f, 1.0f};

    // Set in the scene.
    Image* background = nullptr;
    std::vector<Text*> texts;     // keep their own alpha
    std::vector<Image*> rings;    // likewise
    std::vector<Text*> outlines;  // outlined in the opposite of the ink

    // Whether dark ink reads better than white on `color`.
    static bool PrefersDarkInk(const Color& color);
    bool IsDark() const { return dark_; }
    Color GetInk() const { return dark_ ? DarkInk : LightInk; }
    Color GetRing() const { return dark_ ? DarkRing : LightRing; }

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();

    bool dark_ = true;
};

}  // namespace cubefly
