/*
 * Keeps a flat list of named sounds, where add searches first so that names stay unique.
 */
#include "engine/OwnSounds.h"

namespace bw {

void OwnSounds::add(std::string_view name, AudioSource audio) {
  if (Sound* s = find(name)) {
    s->audio = std::move(audio);
    return;
  }
  // Growing the vector can move its elements, so pointers from find may dangle after a new name.
  sounds_.push_back(Sound{std::string(name), std::move(audio)});
}

OwnSounds::Sound* OwnSounds::find(std::string_view name) {
  for (Sound& s : sounds_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const OwnSounds::Sound* OwnSounds::find(std::string_view name) const {
  for (const Sound& s : sounds_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

void OwnSounds::advance(double dt) {
  for (Sound& s : sounds_)
    s.audio.advance(dt);
}

}  // namespace bw
