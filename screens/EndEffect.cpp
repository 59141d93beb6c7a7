/*
 * Builds a set of small shapes under its node and animates them in one of four styles. OnEnable
 * builds the pieces on the first activation and then plays them, so later activations reuse the
 * same nodes through pieces_. Since the nodes are reused, Play first puts back the alpha, scale
 * and start position that an earlier run changed. It then gives each piece its own tween sequence,
 * whose random ranges or index-based delays keep the pieces from moving as one.
 */
#include "screens/EndEffect.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Font.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Random.h"

namespace cubefly {

namespace {

constexpr float kPi = 3.14159265f;

int PieceCount(EndEffect::Style style) {
    switch (style) {
        case EndEffect::Style::Confetti:
            return 48;
        case EndEffect::Style::Stars:
            return 10;
        case EndEffect::Style::Fireworks:
            return 36;
        case EndEffect::Style::Drizzle:
            return 24;
    }
    // Reached for a value outside the enum: no pieces are built, and Play has nothing to loop
    // over.
    return 0;
}

float Between(float low, float high) {
    // Maps Random::Value() onto the range: a value of 0.25 with -60 and 60 gives -30.
    return low + (high - low) * Random::Value();
}

}  // namespace

void EndEffect::OnEnable() {
    // Building again would add a second set of children on top of the first.
    if (pieces_.empty()) {
        Build();
    }
    Play();
}

void EndEffect::Build() {
    const int count = PieceCount(style_);
    for (int i = 0; i < count; ++i) {
        Node* piece = GetNode().CreateChild("Piece");
        UIRect& rect = piece->AddRect();
        // Colours repeat in palette order: with three colours, piece 5 takes index 2. The empty
        // test also keeps the modulo from dividing by zero.
        const Color color =
            palette_.empty() ? Color(1.0f) : palette_[static_cast<size_t>(i) % palette_.size()];
        if (style_ == Style::Stars) {
            rect.sizeDelta = {120.0f, 120.0f};
            auto* star = piece->AddComponent<Text>(Icons::Star, 110.0f, color);
            star->SetFont(Font::Load(Font::kIconPath));
        } else {
            const bool drop = style_ == Style::Drizzle;
            rect.sizeDelta = drop ? glm::vec2(14.0f, 46.0f) : glm::vec2(26.0f, 38.0f);
            auto* image = piece->AddComponent<Image>(color);
            // A drop is 14 wide, so a radius of 7 rounds its ends into half circles.
            image->SetCornerRadius(drop ? 7.0f : 6.0f);
            image->SetRaycastTarget(false);
        }
        // Play fetches this component from each piece and uses it without a null check, so both
        // kinds of piece need it.
        piece->AddComponent<GroupAlpha>();
        pieces_.push_back(piece);
    }
}

void EndEffect::Play() {
    const int count = static_cast<int>(pieces_.size());
    for (int i = 0; i < count; ++i) {
        Node& piece = *pieces_[static_cast<size_t>(i)];
        UIRect& rect = piece.AddRect();
        auto* alpha = piece.GetComponent<GroupAlpha>();
        alpha->SetAlpha(1.0f);
        piece.SetLocalScale(glm::vec3(1.0f));
        Sequence sequence = GetEngine().Tweens().CreateSequence();
        switch (style_) {
            case Style::Confetti: {
                // Up and out from the middle, then a slow fall while fading.
                rect.anchoredPosition = {Between(-60.0f, 60.0f), -100.0f};
                // The rest point lies 15% further out than the peak and 700 to 1000 below it: a
                // peak at (400, 500) can come to rest at (460, -300).
                const glm::vec2 peak{Between(-480.0f, 480.0f), Between(250.0f, 650.0f)};
                const glm::vec2 rest{peak.x * 1.15f, peak.y - Between(700.0f, 1000.0f)};
                // The fade is joined to the fall, not to the rise, so a piece stays opaque until
                // its peak. The fade takes 2.2 s whatever the fall takes: after a 1.6 s fall the
                // piece fades out for 0.6 s more where it lies.
                sequence
                    .Append(Tweens::AnchorPos(piece, peak, Between(0.45f, 0.7f))
                                .SetEase(Ease::OutCubic))
                    .Append(
                        Tweens::AnchorPos(piece, rest, Between(1.6f, 2.4f)).SetEase(Ease::InSine))
                    .Join(Tweens::Fade(*alpha, 0.0f, 2.2f).SetEase(Ease::InQuad));
                break;
            }
            case Style::Stars: {
                // A ring that pops out, pulses once and settles.
                const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
                rect.anchoredPosition = {0.0f, 0.0f};
                piece.SetLocalScale(glm::vec3(0.2f));
                // Ten stars stand 36 degrees apart on a circle of radius 380 whose centre is 120
                // above the anchor; star 0 goes to (380, 120).
                const glm::vec2 ring{std::cos(angle) * 380.0f, std::sin(angle) * 380.0f + 120.0f};
                // Each star starts 0.04 s after the one before, the tenth at 0.36 s. Nothing fades
                // here, so the stars stay on screen at scale 0.9.
                sequence.AppendInterval(0.04f * static_cast<float>(i))
                    .Append(Tweens::AnchorPos(piece, ring, 0.5f).SetEase(Ease::OutBack))
                    .Join(Tweens::Scale(piece, 1.0f, 0.5f).SetEase(Ease::OutBack))
                    .Append(Tweens::Scale(piece, 1.25f, 0.25f).SetEase(Ease::OutQuad))
                    .Append(Tweens::Scale(piece, 0.9f, 0.35f).SetEase(Ease::InOutSine));
                break;
            }
            case Style::Fireworks: {
                // Three bursts of twelve sparks at three points, one after another.
                const int burst = i / 12;
                const float angle = 2.0f * kPi * static_cast<float>(i % 12) / 12.0f;
                // The centres are (-300, 350), (0, 530) and (300, 350), the middle burst standing
                // higher.
                const glm::vec2 centre{(static_cast<float>(burst) - 1.0f) * 300.0f,
                                       350.0f + static_cast<float>(burst % 2) * 180.0f};
                rect.anchoredPosition = centre;
                // Keeps the sparks of the later bursts hidden at their centre while they wait 0.35
                // s or 0.7 s.
                alpha->SetAlpha(0.0f);
                const glm::vec2 out = centre + glm::vec2(std::cos(angle), std::sin(angle)) * 200.0f;
                sequence.AppendInterval(0.35f * static_cast<float>(burst))
                    .Append(Tweens::Fade(*alpha, 1.0f, 0.05f))
                    .Append(Tweens::AnchorPos(piece, out, 0.6f).SetEase(Ease::OutExpo))
                    .Append(Tweens::Fade(*alpha, 0.0f, 0.6f).SetEase(Ease::InQuad));
                break;
            }
            case Style::Drizzle: {
                // Grey drops falling slowly over the panel.
                const glm::vec2 top{Between(-500.0f, 500.0f), Between(700.0f, 1000.0f)};
                rect.anchoredPosition = top;
                alpha->SetAlpha(0.0f);
                // The random wait spreads the drops over 1.2 s. Alpha rises to 0.8 before the fall
                // starts, then returns to zero over the same 2 s as the fall.
                sequence.AppendInterval(Between(0.0f, 1.2f))
                    .Append(Tweens::Fade(*alpha, 0.8f, 0.2f))
                    .Append(Tweens::AnchorPosY(piece, top.y - Between(900.0f, 1300.0f), 2.0f)
                                .SetEase(Ease::InQuad))
                    .Join(Tweens::Fade(*alpha, 0.0f, 2.0f).SetEase(Ease::InCubic));
                break;
            }
        }
    }
}

}  // namespace cubefly
