#include "platform/MusicStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

namespace bw {

bool MusicStream::load(const std::string& clip, std::string bytes, std::string& why) {
  unload();
  // The bytes are moved in before the decoder sees them: a string's buffer can move with it.
  bytes_ = std::move(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  if (rw == nullptr) {
    why = SDL_GetError();
  } else {
    music_ = Mix_LoadMUS_RW(rw, 1);  // the stream closes its reader, also when it fails
    if (music_ == nullptr) why = Mix_GetError();
  }
  if (music_ == nullptr) {
    bytes_ = std::string();
    return false;
  }
  clip_ = clip;
  return true;
}

void MusicStream::unload() {
  if (music_ == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  clip_.clear();
  bytes_ = std::string();
}

void MusicStream::play(bool loop, int volume) {
  if (music_ == nullptr) return;
  Mix_VolumeMusic(volume);
  // Playing the one music object again starts it afresh from its beginning.
  Mix_PlayMusic(music_, loop ? -1 : 0);
}

void MusicStream::halt() {
  if (music_ != nullptr) Mix_HaltMusic();
}

bool MusicStream::playing() const {
  return music_ != nullptr && Mix_PlayingMusic() != 0;
}

void MusicStream::setVolume(int volume) {
  if (music_ != nullptr) Mix_VolumeMusic(volume);
}

void MusicStream::pause(bool paused) {
  if (paused) {
    Mix_PauseMusic();
  } else {
    Mix_ResumeMusic();
  }
}

double MusicStream::position() const {
  return music_ == nullptr ? -1.0 : Mix_GetMusicPosition(music_);
}

}  // namespace bw
