#include "tools/soundgen/SoundDesigns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <utility>

namespace cubefly::soundgen {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kFadeSeconds = 0.004;

// Note frequencies (equal temperament, A4 = 440 Hz).
constexpr double kD3 = 146.83, kG3 = 196.00, kC4 = 261.63, kEb4 = 311.13, kG4 = 392.00;
constexpr double kA4 = 440.00, kC5 = 523.25, kE5 = 659.26, kG5 = 783.99, kB5 = 987.77;
constexpr double kC6 = 1046.50;

// A deterministic noise source (xorshift), so that files rebuild identically.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

std::vector<float> Silence(double seconds, int rate) {
    return std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f);
}

// Exponential decay after a short linear attack.
double Envelope(double t, double attack, double decay) {
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

// A bell-like tone: a few inharmonic partials, the higher ones dying sooner.
double Bell(double t, double frequency, double decay) {
    return 0.62 * std::sin(kTau * frequency * t) * Envelope(t, 0.003, decay) +
           0.25 * std::sin(kTau * frequency * 2.0 * t) * Envelope(t, 0.002, decay * 0.5) +
           0.13 * std::sin(kTau * frequency * 3.01 * t) * Envelope(t, 0.001, decay * 0.25);
}

// A soft triangle wave (its odd harmonics fall off quickly).
double Triangle(double phase) {
    const double x = phase - std::floor(phase);
    return 4.0 * std::abs(x - 0.5) - 1.0;
}

// Adds `tone(t)` into out from `start` seconds on, for `length` seconds.
template <class Tone>
void Add(std::vector<float>& out, int rate, double start, double length, Tone tone) {
    const auto first = static_cast<size_t>(start * rate);
    const auto count = static_cast<size_t>(length * rate);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0f);
    }
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        out[first + i] += static_cast<float>(tone(t));
    }
}

// A cube leaves the block: a bright blip gliding down, with a breath of air.
std::vector<float> Click(int rate) {
    std::vector<float> out = Silence(0.09, rate);
    Noise noise(0x1234u);
    double phase = 0.0;
    Add(out, rate, 0.0, 0.09, [&](double t) {
        const double frequency = 1320.0 - 440.0 * std::min(t / 0.04, 1.0);
        phase += frequency / rate;
        const double blip = std::sin(kTau * phase) * Envelope(t, 0.001, 0.018);
        const double air = noise.Next() * 0.12 * Envelope(t, 0.0005, 0.006);
        return blip + air;
    });
    return out;
}

// A blocked cube bumps back: two dull, low knocks falling a fourth.
std::vector<float> Bad(int rate) {
    std::vector<float> out;
    for (const auto& [start, frequency] : {std::pair{0.0, kG3}, std::pair{0.11, kD3}}) {
        Add(out, rate, start, 0.15, [frequency = frequency](double t) {
            const double pitch = frequency * (1.0 + 0.15 * std::exp(-t / 0.01));
            const double body = std::sin(kTau * pitch * t) + 0.3 * std::sin(kTau * pitch * 3.0 * t);
            return 0.7 * body * Envelope(t, 0.002, 0.045);
        });
    }
    return out;
}

// A level starts: a rising chime of a fifth.
std::vector<float> Ready(int rate) {
    std::vector<float> out;
    Add(out, rate, 0.0, 0.45, [](double t) { return Bell(t, kE5, 0.18); });
    Add(out, rate, 0.12, 0.33, [](double t) { return Bell(t, kB5, 0.16); });
    return out;
}

// Five more errors are granted: two bubbly upward bloops.
std::vector<float> Put(int rate) {
    std::vector<float> out;
    for (const auto& [start, from, to] :
         {std::tuple{0.0, 330.0, 990.0}, std::tuple{0.08, 495.0, 1320.0}}) {
        double phase = 0.0;
        Add(out, rate, start, 0.12, [&, from = from, to = to](double t) {
            const double frequency = from + (to - from) * std::sqrt(t / 0.12);
            phase += frequency / rate;
            return std::sin(kTau * phase) * Envelope(t, 0.004, 0.04);
        });
    }
    return out;
}

// The level is lost: three falling triangle notes, the last one held.
std::vector<float> Lose(int rate) {
    std::vector<float> out;
    const std::pair<double, double> notes[] = {{0.0, kG4}, {0.2, kEb4}, {0.4, kC4}};
    for (const auto& [start, frequency] : notes) {
        const double length = start < 0.3 ? 0.22 : 0.45;
        Add(out, rate, start, length, [frequency = frequency, length](double t) {
            const double vibrato = 1.0 + 0.004 * std::sin(kTau * 5.0 * t);
            const double release = std::clamp((length - t) / 0.05, 0.0, 1.0);
            return 0.6 * Triangle(frequency * vibrato * t) * Envelope(t, 0.01, 0.3) * release;
        });
    }
    return out;
}

// The level is won: a quick major arpeggio up, the top note shimmering.
std::vector<float> NewHighScore(int rate) {
    std::vector<float> out;
    const double notes[] = {kC5, kE5, kG5};
    for (int i = 0; i < 3; ++i) {
        Add(out, rate, 0.07 * i, 0.2, [f = notes[i]](double t) { return Bell(t, f, 0.08); });
    }
    Add(out, rate, 0.21, 0.5, [](double t) {
        const double shimmer = std::sin(kTau * kC6 * t) + std::sin(kTau * (kC6 + 3.0) * t);
        return 0.45 * shimmer * Envelope(t, 0.004, 0.2) + 0.3 * Bell(t, kC6 * 2.0, 0.1);
    });
    return out;
}

// The end panel after a win: a warm major chord that rings out.
std::vector<float> FinishChord(int rate) {
    std::vector<float> out;
    const double chord[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) {
        Add(out, rate, 0.03 * i, 1.0, [f = chord[i]](double t) { return 0.5 * Bell(t, f, 0.35); });
    }
    return out;
}

// The end panel after a loss: a slow downward glide with a tremolo, then a low note.
std::vector<float> GameOver(int rate) {
    std::vector<float> out;
    double phase = 0.0;
    Add(out, rate, 0.0, 0.7, [&](double t) {
        const double frequency = kA4 * std::pow(0.5, t / 0.7);
        phase += frequency / rate;
        const double tremolo = 0.75 + 0.25 * std::sin(kTau * 7.0 * t);
        const double release = std::clamp((0.7 - t) / 0.1, 0.0, 1.0);
        return 0.55 * Triangle(phase) * tremolo * Envelope(t, 0.02, 0.6) * release;
    });
    Add(out, rate, 0.62, 0.38,
        [](double t) { return 0.5 * Triangle(110.0 * t) * Envelope(t, 0.01, 0.15); });
    return out;
}

}  // namespace

std::vector<float> Finish(std::vector<float> samples, int sampleRate) {
    // Fade first, then scale, so that a sound whose peak falls inside the fade
    // (the click) still reaches the common level.
    const auto fade = static_cast<size_t>(kFadeSeconds * sampleRate);
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        if (i < fade) {
            samples[i] *= static_cast<float>(i) / static_cast<float>(fade);
        } else if (n - i <= fade) {
            samples[i] *= static_cast<float>(n - i - 1) / static_cast<float>(fade);
        }
    }
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    const float gain = peak > 0.0f ? kPeak / peak : 0.0f;
    for (float& s : samples) {
        s *= gain;
    }
    return samples;
}

const std::vector<SoundDesign>& Designs() {
    static const std::vector<SoundDesign> designs = {
        {"click", "a bright blip gliding from 1320 to 880 Hz with a breath of noise, 90 ms",
         &Click},
        {"bad", "two dull low knocks, G3 then D3, with a falling pitch kick, 260 ms", &Bad},
        {"ready", "a rising bell chime of a fifth, E5 then B5, 450 ms", &Ready},
        {"put", "two bubbly upward bloops, 330 to 990 Hz and 495 to 1320 Hz, 200 ms", &Put},
        {"lose", "three falling triangle notes, G4, E flat 4, C4, the last held, 850 ms", &Lose},
        {"new_high_score", "a quick C major arpeggio up to a shimmering C6, 710 ms", &NewHighScore},
        {"finish", "a rolled C major chord of bells ringing out, 1.1 s", &FinishChord},
        {"gameover", "a slow octave glide down from A4 with tremolo, then a low A2, 1 s",
         &GameOver},
    };
    return designs;
}

}  // namespace cubefly::soundgen
