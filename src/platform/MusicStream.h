#pragma once

#include <string>

typedef struct _Mix_Music Mix_Music;

namespace bw {

// SDL2_mixer's one music stream, which decodes its clip a few milliseconds at a time as it
// plays instead of all at once: a clip of minutes costs its file's bytes and the decoder's state
// rather than its decoded samples. The file's bytes are held here for as long as the clip is
// loaded, since the decoder reads them while it plays. The mixer must be open while a clip is
// loaded.
class MusicStream {
public:
  MusicStream() = default;
  ~MusicStream() { unload(); }
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Takes the clip's file and opens its decoder (which reads only its headers). On failure
  // nothing stays loaded and `why` says what went wrong.
  bool load(const std::string& clip, std::string bytes, std::string& why);
  // Halts and frees what is loaded.
  void unload();
  bool loaded() const { return music_ != nullptr; }
  const std::string& clip() const { return clip_; }

  // From the clip's beginning, also when it plays already; for ever when it loops.
  void play(bool loop, int volume);
  void halt();
  // Paused counts as playing, as it does for the mixer's channels.
  bool playing() const;
  void setVolume(int volume);
  // Holds the stream where it is, or lets it go on. Affects only a clip playing now.
  static void pause(bool paused);
  // Where the stream is in its clip, in seconds; -1 when nothing is loaded.
  double position() const;

private:
  std::string clip_;
  std::string bytes_;
  Mix_Music* music_ = nullptr;
};

}  // namespace bw
