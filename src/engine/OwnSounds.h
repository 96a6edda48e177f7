#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Parts.h"

namespace bw {

// Sounds the engine keeps for the whole run, outside every scene: the answers the game adds to
// a touch (a button going down, say). They are no scene objects, so no step finds them by name,
// the dump does not list them and a scene load leaves them playing; otherwise they are audio
// sources like any other: played through World::playOwnSound (traced "sound <name>"), kept
// "playing" for their clip's length, and heard through the same mixer.
class OwnSounds {
public:
  struct Sound {
    std::string name;
    AudioSource audio;
  };

  // Adds the sound, or replaces the one of that name. Set-up only, not on the frame path.
  void add(std::string_view name, AudioSource audio);
  // The sound of that name, or null. A handful are kept: a short search, no allocation.
  Sound* find(std::string_view name);
  const Sound* find(std::string_view name) const;
  const std::vector<Sound>& all() const { return sounds_; }

  // Game time passes for every playing sound; one that does not loop ends with its clip.
  void advance(double dt);

private:
  std::vector<Sound> sounds_;
};

}  // namespace bw
