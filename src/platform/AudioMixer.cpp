#include "platform/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/AssetSource.h"
#include "engine/QuotedText.h"
#include "engine/World.h"
#include "platform/QuietStderr.h"

namespace bw {
namespace {

// Out-of-range volumes are clamped, then scaled to SDL_mixer's 0 to 128 and rounded: 0.5 gives 64,
// 0.3 gives 38 and 1.7 gives 128.
int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioMixer::AudioMixer(AssetSource& assets, std::FILE* diagnostics)
    : assets_(assets), diagnostics_(diagnostics) {
  // Declared outside the block so that the reason outlives QuietStderr: the complaint is written
  // only after that object is gone.
  std::string why;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else {
      Mix_Init(MIX_INIT_OGG);
      // 1024 frames at 44.1 kHz: about 23 ms, short enough for a tap's click to feel immediate.
      if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The text is copied before the clean-up calls, which could change the current error.
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        open_ = true;
      }
    }
  }
  if (!open_) {
    complain("busworkshop: no audio device (" + why + "): the game runs silent");
    return;
  }
  allocated_ = Mix_AllocateChannels(16);
}

AudioMixer::~AudioMixer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  music_.unload();
  for (auto& [clip, chunk] : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::complain(const std::string& line) {
  if (diagnostics_ == nullptr) return;
  std::fputs(line.c_str(), diagnostics_);
  std::fputc('\n', diagnostics_);
  std::fflush(diagnostics_);
}

void AudioMixer::setPaused(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
  MusicStream::pause(paused);
}

bool AudioMixer::streams(const AudioSource& a) {
  return a.loop && a.clipLength >= kStreamFromSeconds;
}

void AudioMixer::reportBad(const std::string& clip, const std::string& path,
                           const std::string& why) {
  if (!reported_.insert(clip).second) return;
  complain("busworkshop: sound " + escaped(assets_.describe(path)) + ": " + why +
           "; it stays silent");
}

Mix_Chunk* AudioMixer::chunkFor(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  const std::string path = "sounds/" + clip;
  Mix_Chunk* chunk = nullptr;
  std::string why;
  if (const std::optional<std::string> data = assets_.read(path, why); !data) {
    if (why.empty()) why = "cannot be read";
  } else if (SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
             rw == nullptr) {
    why = SDL_GetError();
  } else {
    // Decodes the whole clip now, so the file's bytes are not needed afterwards.
    chunk = Mix_LoadWAV_RW(rw, 1);
    if (chunk == nullptr) why = Mix_GetError();
  }
  if (chunk == nullptr) reportBad(clip, path, why);
  chunks_.emplace(clip, chunk);
  return chunk;
}

bool AudioMixer::streamClip(const std::string& clip) {
  if (music_.loaded() && music_.clip() == clip) return true;
  music_.unload();
  // A clip found bad once stays bad: it is neither read nor named again.
  if (reported_.count(clip) != 0) return false;
  const std::string path = "sounds/" + clip;
  std::string why;
  if (std::optional<std::string> data = assets_.read(path, why); !data) {
    if (why.empty()) why = "cannot be read";
  } else if (music_.load(clip, std::move(*data), why)) {
    return true;
  }
  reportBad(clip, path, why);
  return false;
}

// Returned channels are used first; otherwise numbers are handed out in order from 0. With 16
// allocated, the seventeenth request finds used_ equal to allocated_ and grows the pool to 32;
// channels already playing keep their numbers.
int AudioMixer::takeChannel() {
  if (!freeChannels_.empty()) {
    const int c = freeChannels_.back();
    freeChannels_.pop_back();
    return c;
  }
  if (used_ == allocated_) allocated_ = Mix_AllocateChannels(std::max(16, allocated_ * 2));
  return used_++;
}

void AudioMixer::giveBackChannel(Entry& e) {
  if (e.channel < 0) return;
  Mix_HaltChannel(e.channel);
  freeChannels_.push_back(e.channel);
  e.channel = -1;
}

void AudioMixer::dropStream(Entry& e) {
  if (!e.streamed) return;
  music_.unload();  // its decoder and the file's bytes go at once
  e.streamed = false;
}

void AudioMixer::release(Entry& e) {
  giveBackChannel(e);
  dropStream(e);
}

bool AudioMixer::voicePlaying(const Entry& e) const {
  if (e.streamed) return music_.playing();
  return e.channel >= 0 && Mix_Playing(e.channel) != 0;
}

void AudioMixer::halt(Entry& e) {
  if (e.streamed) {
    music_.halt();
  } else if (e.channel >= 0) {
    Mix_HaltChannel(e.channel);
  }
}

void AudioMixer::level(Entry& e, int volume) {
  e.volume = volume;
  if (e.streamed) {
    music_.setVolume(volume);
  } else if (e.channel >= 0) {
    Mix_Volume(e.channel, volume);
  }
}

void AudioMixer::start(Entry& e, const AudioSource& a) {
  // The stream is this entry's, or free (nothing loaded), or taken by another source.
  if (streams(a) && (e.streamed || !music_.loaded())) {
    startStream(e, a);
  } else {
    startChunk(e, a);
  }
}

void AudioMixer::startStream(Entry& e, const AudioSource& a) {
  giveBackChannel(e);
  e.chunk = nullptr;  // a clip it played before is no longer kept for it across loads
  if (!streamClip(a.clip)) {
    e.streamed = false;
    return;
  }
  e.streamed = true;
  e.volume = mixerVolume(a.volume);
  music_.play(a.loop, e.volume);
}

void AudioMixer::startChunk(Entry& e, const AudioSource& a) {
  dropStream(e);
  Mix_Chunk* chunk = chunkFor(a.clip);
  e.chunk = chunk;
  if (chunk == nullptr) {
    if (e.channel >= 0) Mix_HaltChannel(e.channel);
    return;
  }
  if (e.channel < 0) e.channel = takeChannel();
  e.volume = mixerVolume(a.volume);
  Mix_Volume(e.channel, e.volume);
  // On a channel that still sounds this restarts the clip from its beginning.
  Mix_PlayChannel(e.channel, chunk, a.loop ? -1 : 0);
}

void AudioMixer::follow(Entry& e, const AudioSource& a, bool active) {
  if (a.playCount != e.seenPlays) {
    e.seenPlays = a.playCount;
    // A clip shorter than a frame has already ended in the engine's eyes (playedFor > 0) and
    // still sounds; one stopped in the frame it was played (playedFor 0) does not.
    if (active && (a.playing || a.playedFor > 0.0)) {
      start(e, a);
    } else {
      halt(e);
    }
    return;
  }
  if (e.channel < 0 && !e.streamed) return;
  const bool stoppedEarly = !a.playing && (a.loop || a.playedFor + 1e-6 < a.clipLength);
  if ((!active || stoppedEarly) && voicePlaying(e)) halt(e);
  if (const int v = mixerVolume(a.volume); v != e.volume) level(e, v);
}

void AudioMixer::sync(const World& world) {
  if (!open_) return;
  ++stamp_;
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    if (!o.audio) continue;
    Entry& e = entries_[&o];
    e.stamp = stamp_;
    follow(e, *o.audio, o.activeInHierarchy());
  }
  // Sources whose objects are gone (destroyed) give their channels back.
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.stamp == stamp_) {
      ++it;
      continue;
    }
    release(it->second);
    it = entries_.erase(it);
  }
  // The world's own sounds: added once, never removed, so their places stay theirs.
  const auto& own = world.ownSounds().all();
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (i == ownEntries_.size()) ownEntries_.emplace_back(own[i].name, Entry{});
    follow(ownEntries_[i].second, own[i].audio, true);
  }
}

void AudioMixer::sceneLoaded(const World& world) {
  if (!open_) return;
  // Only objects kept across the load can be the ones the entries were made for: the others
  // were freed, and a new object may even have the same address.
  ++stamp_;
  for (const auto& op : world.objects()) {
    if (!op->keptAcrossLoads() || !op->audio) continue;
    if (auto it = entries_.find(op.get()); it != entries_.end()) it->second.stamp = stamp_;
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.stamp == stamp_) {
      ++it;
      continue;
    }
    release(it->second);
    it = entries_.erase(it);
  }
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    const auto uses = [&](const auto& kv) {
      return kv.second.chunk == it->second && it->second != nullptr;
    };
    const bool inUse = std::any_of(entries_.begin(), entries_.end(), uses) ||
                       std::any_of(ownEntries_.begin(), ownEntries_.end(), uses);
    if (inUse) {
      ++it;
      continue;
    }
    if (it->second != nullptr) Mix_FreeChunk(it->second);
    it = chunks_.erase(it);
  }
}

bool AudioMixer::sounding(const GameObject& o) const {
  if (!open_) return false;
  const auto it = entries_.find(&o);
  return it != entries_.end() && voicePlaying(it->second);
}

bool AudioMixer::streaming(const GameObject& o) const {
  const auto it = entries_.find(&o);
  return it != entries_.end() && it->second.streamed;
}

bool AudioMixer::ownSounding(std::string_view name) const {
  if (!open_) return false;
  for (const auto& [own, e] : ownEntries_) {
    if (own == name) return voicePlaying(e);
  }
  return false;
}

int AudioMixer::channelsInUse() const {
  const auto held = [](const auto& kv) { return kv.second.channel >= 0; };
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), held) +
                          std::count_if(ownEntries_.begin(), ownEntries_.end(), held));
}

int AudioMixer::decodedClips() const {
  return static_cast<int>(
      std::count_if(chunks_.begin(), chunks_.end(), [](const auto& kv) { return kv.second; }));
}

}  // namespace bw
