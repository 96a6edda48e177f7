#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/MusicStream.h"

struct Mix_Chunk;

namespace bw {

class AssetSource;
struct AudioSource;
class GameObject;
class World;

// Plays the world's audio sources through SDL2_mixer. Each source gets a mixer channel of its
// own (channels are added as sources appear), so stopping one source or asking whether it plays
// never touches another. The engine keeps each source's "is playing" right from the clip's
// length; the mixer only follows it:
//   - a new play (the source's playCount changed) starts its clip on its channel from the
//     beginning, looping for ever when the source loops;
//   - a source stopped before its clip's end (playing false while its channel sounds) is
//     halted; one that reached its end is left to finish its last samples;
//   - a source on an inactive object is halted; one whose object is gone frees its channel.
// The world's own sounds (World::ownSounds) are followed the same way, each on a channel of its
// own that no scene load takes away.
// Clips are decoded once through the asset source and kept until the next scene load (a clip
// still sounding on a source kept across the load, or used by an own sound, stays).
// A long loop (the menu's music) would cost tens of megabytes decoded whole, and a long stall
// in the frame that decodes it, so it streams instead: a looping source whose clip lasts at
// least kStreamFromSeconds plays through SDL2_mixer's one music stream, which decodes as it
// plays. The first such source to start keeps the stream until its object is gone or it
// starts a clip that does not stream; any other long loop meanwhile gets a channel as a short
// clip does. A streamed source holds no channel and follows the same rules as one that does.
// Without an audio device the mixer says so in one line and the game runs silent; a missing or
// broken clip is named in one line, once, and that source stays silent.
class AudioMixer {
public:
  // The action loops last 2 s and decode to a few hundred kilobytes; the music lasts minutes.
  static constexpr float kStreamFromSeconds = 10.0f;
  // Whether the source asks for the stream when it starts (it gets it when no other has it).
  static bool streams(const AudioSource& a);

  AudioMixer(AssetSource& assets, std::FILE* diagnostics);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool enabled() const { return open_; }

  // Call after every frame.
  void sync(const World& world);
  // Call after a frame in which a scene was loaded, before sync.
  void sceneLoaded(const World& world);

  // Holds every channel where it is (the game left the screen), or lets them go on.
  void setPaused(bool paused);

  // The source's channel is sounding.
  bool sounding(const GameObject& o) const;
  // The channel of the world's own sound of that name is sounding.
  bool ownSounding(std::string_view name) const;
  // The source plays through the music stream.
  bool streaming(const GameObject& o) const;
  // Channels held by sources, own sounds included (for tests and the debug view).
  int channelsInUse() const;
  int decodedClips() const;
  // Where the music stream is in its clip, in seconds; -1 when no clip is streamed.
  double streamSeconds() const { return music_.position(); }

private:
  struct Entry {
    int channel = -1;
    bool streamed = false;  // holds the music stream (and then no channel)
    std::uint32_t seenPlays = 0;
    Mix_Chunk* chunk = nullptr;
    int volume = -1;  // mixer volume last set on the channel
    std::uint64_t stamp = 0;
  };

  Mix_Chunk* chunkFor(const std::string& clip);
  // Loads the clip into the music stream unless it is there already; false when it cannot be.
  bool streamClip(const std::string& clip);
  // Follows one source on its entry: starts, halts or re-levels what it plays on.
  void follow(Entry& e, const AudioSource& a, bool active);
  void start(Entry& e, const AudioSource& a);
  void startStream(Entry& e, const AudioSource& a);
  void startChunk(Entry& e, const AudioSource& a);
  // What the entry plays on (its channel or the stream): sounding, halted, levelled.
  bool voicePlaying(const Entry& e) const;
  void halt(Entry& e);
  void level(Entry& e, int volume);
  void giveBackChannel(Entry& e);
  void dropStream(Entry& e);
  void release(Entry& e);
  void reportBad(const std::string& clip, const std::string& path, const std::string& why);
  int takeChannel();
  void complain(const std::string& line);

  AssetSource& assets_;
  std::FILE* diagnostics_;
  bool open_ = false;
  std::unordered_map<const GameObject*, Entry> entries_;
  // The world's own sounds by their place in World::ownSounds().all(), with their names.
  std::vector<std::pair<std::string, Entry>> ownEntries_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: could not be read or decoded
  std::set<std::string> reported_;                      // clips already named as bad
  MusicStream music_;                                   // loaded while a source holds it
  std::vector<int> freeChannels_;
  int allocated_ = 0;  // channels the mixer has
  int used_ = 0;       // channels handed out so far (free ones included)
  std::uint64_t stamp_ = 0;
};

}  // namespace bw
