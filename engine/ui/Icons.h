// Icons of the shipped icon font (Font::kIconPath), as UTF-8 strings for a
// label that uses that font:
//
//     label->SetFont(Font::Load(Font::kIconPath));
//     label->SetText(Icons::Settings);
#pragma once

namespace cubefly {

// The strings are code points of Unicode's private use area, which have no standard meaning: they
// show as these icons only in a font that draws them there. Each is a plain null-terminated
// literal, so it can also be joined into a longer text.
struct Icons {
    static constexpr const char* Settings = "\uF013";
    static constexpr const char* Home = "\uF015";
    static constexpr const char* Replay = "\uF01E";
    static constexpr const char* Star = "\uF005";
    static constexpr const char* Moon = "\uF186";
    static constexpr const char* ZoomIn = "\uF00E";
    static constexpr const char* ZoomOut = "\uF010";
    static constexpr const char* ResetView = "\uF05B";
    static constexpr const char* Palette = "\uF1FC";
    static constexpr const char* Plus = "\uF067";
    static constexpr const char* Video = "\uF03D";
    static constexpr const char* Close = "\uF00D";
    static constexpr const char* Check = "\uF00C";
    static constexpr const char* Random = "\uF074";
    static constexpr const char* Trophy = "\uF091";
    static constexpr const char* Warning = "\uF071";
    static constexpr const char* Cube = "\uF1B2";
    static constexpr const char* Hint = "\uF0EB";  // a light bulb
    static constexpr const char* StarEmpty = "\uF006";
    static constexpr const char* Lock = "\uF023";
    static constexpr const char* Play = "\uF04B";

    // Kept by hand in step with the names above: a new icon must be added here too, and declared
    // before this array, whose initialiser reads the pointers. The length follows from the
    // initialiser.
    static constexpr const char* All[] = {
        Settings, Home,  Replay, Star,   Moon,    ZoomIn, ZoomOut, ResetView, Palette, Plus, Video,
        Close,    Check, Random, Trophy, Warning, Cube,   Hint,    StarEmpty, Lock,    Play};
};

}  // namespace cubefly
