#include "platform/AudioMixer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

#include "app/run/DirectoryAssets.h"
#include "engine/World.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

// The game's own sounds, and a broken file, through an asset source that counts reads.
class TestSounds : public AssetSource {
public:
  using AssetSource::read;
  std::optional<std::string> read(std::string_view path, std::string& refusal) override {
    ++reads[std::string(path)];
    if (path == "sounds/broken.ogg") return std::string("OggS but not really");
    return disk.read(path, refusal);
  }
  std::string describe(std::string_view path) const override { return disk.describe(path); }
  DirectoryAssets disk{BW_SOURCE_ASSETS};
  std::map<std::string, int> reads;
};

// Captures the mixer's diagnostic lines.
class Lines {
public:
  Lines() : file_(open_memstream(&buf_, &size_)) {}
  ~Lines() {
    // Closing flushes into the buffer, so the buffer can be freed only afterwards.
    std::fclose(file_);
    std::free(buf_);
  }
  std::FILE* file() { return file_; }
  std::string text() {
    // The buffer pointer and size are up to date only after a flush, and later writes may move the
    // buffer, hence the copy.
    std::fflush(file_);
    return std::string(buf_, size_);
  }

private:
  // These two must stay declared above file_: members are initialised in this order, and
  // open_memstream is handed their addresses.
  char* buf_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

class AudioMixerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The dummy driver opens a device on any machine and consumes samples as a real one would.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer.emplace(sounds, lines.file());
    ASSERT_TRUE(mixer->enabled()) << lines.text();
    scenes.add(0, [this](World& w) { build(w); });
    scenes.add(1, [this](World& w) { build(w); });
    world.setSceneProvider(&scenes);
    world.boot(0);
  }
  void TearDown() override {
    mixer.reset();
    ::unsetenv("SDL_AUDIODRIVER");
  }
  void build(World& w) {
    for (const char* name : {"truck", "spark"}) {
      GameObject& o = w.createObject(name);
      o.audio.emplace();
      o.audio->clip = std::string(name) + "sound.ogg";
      o.audio->loop = true;  // looping: sounding does not depend on how long the test takes
      o.audio->clipLength = 2.0f;
    }
    // As the menu has it; played only by the tests that want it.
    GameObject& music = w.createObject("music");
    music.audio.emplace();
    music.audio->clip = "bgsound.ogg";
    music.audio->loop = true;
    music.audio->volume = 0.45f;
    music.audio->clipLength = 160.0f;
  }
  GameObject& obj(const char* name) { return *world.find(name); }
  void frame() {
    world.runFrame(test::kDt);
    mixer->sync(world);
  }
  void loadScene(int index) {
    world.requestLoad(index);
    world.runFrame(test::kDt);
    mixer->sceneLoaded(world);
    mixer->sync(world);
  }
  // The dummy device takes samples in real time: waits (up to a generous limit, for a loaded
  // machine) until the condition holds.
  static bool within(double seconds, const std::function<bool()>& holds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!holds()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Starts the music and lets it play for a moment, so that a restart can be told apart.
  void musicPlaysAWhile() {
    world.playSound(obj("music"));
    frame();
    ASSERT_TRUE(mixer->streaming(obj("music")));
    ASSERT_TRUE(within(10.0, [&] { return mixer->streamSeconds() >= 0.3; }))
        << mixer->streamSeconds();
  }

  TestSounds sounds;
  Lines lines;
  std::optional<AudioMixer> mixer;
  test::CodeScenes scenes;
  World world;
};

TEST_F(AudioMixerTest, PlayAndStopOfTwoSourcesAreIndependent) {
  frame();
  EXPECT_FALSE(mixer->sounding(obj("truck")));
  EXPECT_FALSE(mixer->sounding(obj("spark")));

  // Each row: what the game does this frame, then which sources sound afterwards.
  const struct {
    const char* play;
    const char* stop;
    bool truck;
    bool spark;
  } rows[] = {
      {"truck", nullptr, true, false}, {"spark", nullptr, true, true},
      {nullptr, "truck", false, true}, {"truck", nullptr, true, true},
      {nullptr, "spark", true, false}, {nullptr, "truck", false, false},
      {"spark", nullptr, false, true},
  };
  // Rows build on each other: row 2 stops only the truck, and the spark still sounds from row 1.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    if (rows[i].play != nullptr) world.playSound(obj(rows[i].play));
    if (rows[i].stop != nullptr) world.stopSound(obj(rows[i].stop));
    frame();
    EXPECT_EQ(mixer->sounding(obj("truck")), rows[i].truck);
    EXPECT_EQ(mixer->sounding(obj("spark")), rows[i].spark);
  }
  // The truck is silent after the last row yet counts here: a stopped source keeps its channel.
  EXPECT_EQ(mixer->channelsInUse(), 2);
  EXPECT_EQ(sounds.reads["sounds/trucksound.ogg"], 1);  // decoded once, played three times
  EXPECT_EQ(lines.text(), "");
}

TEST_F(AudioMixerTest, APlayStoppedInTheSameFrameStaysSilent) {
  frame();
  world.playSound(obj("truck"));
  world.stopSound(obj("truck"));
  frame();
  EXPECT_FALSE(mixer->sounding(obj("truck")));
}

TEST_F(AudioMixerTest, AClipShorterThanAFrameStillSounds) {
  frame();
  GameObject& o = obj("spark");
  o.audio->clip = "click.ogg";
  o.audio->loop = false;
  o.audio->clipLength = 0.001f;  // over before the frame ends, in the engine's eyes
  world.playSound(o);
  world.runFrame(test::kDt);
  // The engine's playing flag is already down before the sync, so the mixer cannot rely on that
  // flag alone to notice a play.
  ASSERT_FALSE(o.audio->playing);
  mixer->sync(world);
  EXPECT_TRUE(mixer->sounding(o));
}

TEST_F(AudioMixerTest, InactiveAndDestroyedObjectsFallSilent) {
  frame();
  world.playSound(obj("truck"));
  world.playSound(obj("spark"));
  frame();
  ASSERT_TRUE(mixer->sounding(obj("truck")));
  obj("truck").setActive(false);
  frame();
  EXPECT_FALSE(mixer->sounding(*world.findIncludingInactive("truck")));
  EXPECT_TRUE(mixer->sounding(obj("spark")));

  world.destroy(obj("spark"));
  frame();
  // The one left is the truck's: being inactive silences a source but does not free its channel.
  EXPECT_EQ(mixer->channelsInUse(), 1);  // the destroyed source gave its channel back
}

TEST_F(AudioMixerTest, ASceneLoadKeepsTheKeptSourcesSoundingAndDropsTheRest) {
  frame();
  world.keepAcrossLoads(obj("truck"));
  world.playSound(obj("truck"));
  world.playSound(obj("spark"));
  frame();
  // Held by pointer, since scene 1 creates another truck and a lookup by name could return either.
  GameObject* kept = &obj("truck");
  world.requestLoad(1);
  world.runFrame(test::kDt);
  mixer->sceneLoaded(world);
  mixer->sync(world);
  EXPECT_TRUE(mixer->sounding(*kept));
  EXPECT_EQ(mixer->channelsInUse(), 1);  // the new scene's sources have not played yet
  EXPECT_EQ(mixer->decodedClips(), 1);   // the spark clip went with its scene
  for (const auto& o : world.objects()) {
    if (o.get() != kept && o->audio) {
      EXPECT_FALSE(mixer->sounding(*o)) << o->name();
    }
  }
}

// The answer to the tap that loads the next scene must still be heard in the new one.
TEST_F(AudioMixerTest, AnOwnSoundPlayedAsASceneLoadsKeepsSoundingAndItsClip) {
  AudioSource a;
  a.clip = "trucksound.ogg";
  a.loop = true;  // sounding does not depend on how long the test takes
  a.clipLength = 2.0f;
  world.ownSounds().add("answer", a);
  frame();
  ASSERT_FALSE(mixer->ownSounding("answer"));
  world.playOwnSound("answer");
  world.requestLoad(1);
  world.runFrame(test::kDt);
  mixer->sceneLoaded(world);
  mixer->sync(world);
  EXPECT_TRUE(mixer->ownSounding("answer"));
  EXPECT_EQ(mixer->decodedClips(), 1);
  EXPECT_EQ(mixer->channelsInUse(), 1);
  world.requestLoad(0);  // and the next load too
  world.runFrame(test::kDt);
  mixer->sceneLoaded(world);
  mixer->sync(world);
  EXPECT_TRUE(mixer->ownSounding("answer"));
  world.ownSounds().find("answer")->audio.playing = false;  // stopped: its channel halts
  frame();
  EXPECT_FALSE(mixer->ownSounding("answer"));
  EXPECT_EQ(sounds.reads["sounds/trucksound.ogg"], 1);
}

TEST_F(AudioMixerTest, AMissingOrBrokenClipIsNamedOnceAndStaysSilent) {
  frame();
  obj("truck").audio->clip = "nosuch.ogg";
  obj("spark").audio->clip = "broken.ogg";
  // Four failed plays in two rounds, yet two lines are expected below, one for each clip.
  for (int i = 0; i < 2; ++i) {
    world.playSound(obj("truck"));
    world.playSound(obj("spark"));
    frame();
  }
  EXPECT_FALSE(mixer->sounding(obj("truck")));
  EXPECT_FALSE(mixer->sounding(obj("spark")));
  const std::string text = lines.text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_NE(text.find("assets/sounds/nosuch.ogg"), std::string::npos) << text;
  EXPECT_NE(text.find("assets/sounds/broken.ogg"), std::string::npos) << text;
}

// Only a long loop streams, and only one at a time; everything else gets a channel. The rows run
// in turn on one source, so each also changes it over from what the row before left.
TEST_F(AudioMixerTest, OnlyALongLoopStreams) {
  frame();
  GameObject& o = obj("spark");
  const float s = AudioMixer::kStreamFromSeconds;
  const struct {
    bool loop;
    float clipLength;
    bool streams;
  } rows[] = {
      {true, 2.0f, false},  {true, s, true},        {true, s - 0.01f, false},
      {true, 160.0f, true}, {false, 160.0f, false},  // a long clip played once
      {true, 160.0f, true},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    o.audio->loop = rows[i].loop;
    o.audio->clipLength = rows[i].clipLength;
    world.playSound(o);
    frame();
    EXPECT_TRUE(mixer->sounding(o));
    EXPECT_EQ(mixer->streaming(o), rows[i].streams);
    EXPECT_EQ(mixer->channelsInUse(), rows[i].streams ? 0 : 1);
    EXPECT_EQ(mixer->streamSeconds() >= 0.0, rows[i].streams) << "the stream was not let go";
  }
  EXPECT_EQ(lines.text(), "");
}

TEST_F(AudioMixerTest, TheMusicStreamsAndPlaysOnAcrossASceneLoad) {
  frame();
  GameObject* music = &obj("music");
  world.keepAcrossLoads(*music);
  musicPlaysAWhile();
  EXPECT_TRUE(mixer->sounding(*music));
  EXPECT_EQ(mixer->channelsInUse(), 0);
  EXPECT_EQ(mixer->decodedClips(), 0);  // nothing of it decoded ahead
  EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.45 * MIX_MAX_VOLUME));

  const double before = mixer->streamSeconds();
  loadScene(1);
  EXPECT_TRUE(mixer->streaming(*music));
  EXPECT_TRUE(mixer->sounding(*music));
  EXPECT_GE(mixer->streamSeconds(), before) << "the load restarted the music";
  loadScene(0);
  EXPECT_TRUE(mixer->sounding(*music));
  EXPECT_EQ(sounds.reads["sounds/bgsound.ogg"], 1);

  music->audio->volume = 0.2f;  // the volume follows the source
  frame();
  EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.2 * MIX_MAX_VOLUME));
  EXPECT_EQ(lines.text(), "");
}

TEST_F(AudioMixerTest, ANewPlayRestartsTheStreamFromItsStart) {
  frame();
  musicPlaysAWhile();
  const double before = mixer->streamSeconds();
  world.playSound(obj("music"));
  frame();
  EXPECT_TRUE(mixer->sounding(obj("music")));
  EXPECT_LT(mixer->streamSeconds(), std::min(before, 0.3)) << before;
}

// A stop before the clip's end halts the stream, and so does its object going inactive; either
// way the next play sounds again.
TEST_F(AudioMixerTest, AStopOrAnInactiveObjectHaltsTheStream) {
  for (const bool byStop : {true, false}) {
    SCOPED_TRACE(byStop ? "stopped" : "inactive");
    frame();
    GameObject& music = *world.findIncludingInactive("music");
    world.playSound(music);
    frame();
    ASSERT_TRUE(mixer->sounding(music));
    if (byStop) {
      world.stopSound(music);
    } else {
      music.setActive(false);
    }
    frame();
    EXPECT_FALSE(mixer->sounding(music));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    music.setActive(true);
    world.playSound(music);
    frame();
    EXPECT_TRUE(mixer->sounding(music));
  }
}

TEST_F(AudioMixerTest, AwayFromTheScreenTheStreamAndChannelsHoldAndThenGoOn) {
  frame();
  world.playSound(obj("truck"));
  musicPlaysAWhile();
  mixer->setPaused(true);
  const double held = mixer->streamSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(mixer->streamSeconds(), held);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_GE(Mix_Paused(-1), 1);
  EXPECT_TRUE(mixer->sounding(obj("music")));  // held, not halted
  EXPECT_TRUE(mixer->sounding(obj("truck")));

  mixer->setPaused(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(within(10.0, [&] { return mixer->streamSeconds() > held + 0.05; }))
      << "it did not go on from " << held;
}

// The stream is the first long loop's until its object is gone; another long loop meanwhile
// sounds on a channel of its own and leaves the music alone.
TEST_F(AudioMixerTest, ASecondLongLoopGetsAChannelUntilTheStreamIsFree) {
  frame();
  world.playSound(obj("music"));
  frame();
  GameObject& other = obj("spark");
  other.audio->clipLength = 60.0f;
  world.playSound(other);
  frame();
  EXPECT_TRUE(mixer->streaming(obj("music")));
  EXPECT_FALSE(mixer->streaming(other));
  EXPECT_TRUE(mixer->sounding(obj("music")));
  EXPECT_TRUE(mixer->sounding(other));
  EXPECT_EQ(mixer->channelsInUse(), 1);

  world.destroy(obj("music"));
  frame();
  EXPECT_EQ(mixer->streamSeconds(), -1.0);  // the gone source's stream went with it
  EXPECT_TRUE(mixer->sounding(other));
  world.playSound(other);
  frame();
  EXPECT_TRUE(mixer->streaming(other));
  EXPECT_TRUE(mixer->sounding(other));
  EXPECT_EQ(mixer->channelsInUse(), 0);
}

// A long loop whose clip cannot be read or decoded is named once, however often it plays and
// across loads, and does not keep the stream from a good one.
TEST_F(AudioMixerTest, ABrokenLongLoopIsNamedOnceAndLeavesTheStreamFree) {
  frame();
  GameObject* music = &obj("music");
  world.keepAcrossLoads(*music);
  music->audio->clip = "broken.ogg";
  GameObject& missing = obj("spark");
  missing.audio->clip = "nosuch.ogg";
  missing.audio->clipLength = 60.0f;
  for (int i = 0; i < 2; ++i) {
    world.playSound(*music);
    world.playSound(missing);
    frame();
    EXPECT_FALSE(mixer->sounding(*music));
    EXPECT_FALSE(mixer->sounding(missing));
  }
  loadScene(1);
  world.playSound(*music);
  frame();
  EXPECT_FALSE(mixer->sounding(*music));
  const std::string text = lines.text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_NE(text.find("assets/sounds/broken.ogg"), std::string::npos) << text;
  EXPECT_NE(text.find("assets/sounds/nosuch.ogg"), std::string::npos) << text;
  EXPECT_EQ(sounds.reads["sounds/broken.ogg"], 1);

  music->audio->clip = "bgsound.ogg";
  world.playSound(*music);
  frame();
  EXPECT_TRUE(mixer->streaming(*music));
  EXPECT_TRUE(mixer->sounding(*music));
}

TEST(AudioMixerWithoutDeviceTest, SaysSoInOneLineAndRunsSilent) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  TestSounds sounds;
  Lines lines;
  {
    // The inner block destroys the mixer before the text is read, so the single line expected
    // covers its whole life, shutdown included.
    AudioMixer mixer(sounds, lines.file());
    EXPECT_FALSE(mixer.enabled());
    test::CodeScenes scenes;
    scenes.add(0, [](World& w) {
      GameObject& o = w.createObject("truck");
      o.audio.emplace();
      o.audio->clip = "trucksound.ogg";
    });
    World world;
    world.setSceneProvider(&scenes);
    world.boot(0);
    world.playSound(*world.find("truck"));
    world.runFrame(test::kDt);
    mixer.sync(world);
    EXPECT_FALSE(mixer.sounding(*world.find("truck")));
    EXPECT_TRUE(sounds.reads.empty());  // nothing decoded for a device that is not there
  }
  ::unsetenv("SDL_AUDIODRIVER");
  const std::string text = lines.text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("silent"), std::string::npos) << text;
}

}  // namespace
}  // namespace bw
