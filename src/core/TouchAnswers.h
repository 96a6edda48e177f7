#pragma once

#include <string_view>

namespace bw {

// The game's own answers to a touch, on top of the sounds the scenes' steps play, so that no
// touch goes unanswered. The world keeps them for the whole run (engine/OwnSounds.h): a scene
// load never cuts one short, and no scene file needs to hold them.
struct TouchAnswer {
  std::string_view sound;  // its name, as traced ("sound <name>")
  std::string_view clip;   // under assets/sounds/
  float volume;            // softer than the steps' own sounds: an answer, not an event
};

// A button going down that gives no sound of its own (every button but those whose scene file
// marks `ownSound`).
inline constexpr std::string_view kPressSound = "presssound";
// A part or a carried tool let go short of its place, as it goes back.
inline constexpr std::string_view kAlmostSound = "almostsound";
// The crane's hook takes a scrap piece.
inline constexpr std::string_view kPickUpSound = "pickupsound";

inline constexpr TouchAnswer kTouchAnswers[] = {
    {kPressSound, "presssound.ogg", 0.5f},
    {kAlmostSound, "almostsound.ogg", 0.6f},
    {kPickUpSound, "pickupsound.ogg", 0.7f},
};

}  // namespace bw
