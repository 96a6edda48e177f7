// --screenshot: the option, which frame each picture comes from, and the executable's pictures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/CommandLine.h"
#include "app/run/Runner.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

// The parser expects a program name in the first place, as main receives it, so one is put in
// front of the arguments. The list is taken by value, which leaves the caller's untouched.
CommandLineResult parse(std::vector<const char*> args, RunOptions& options) {
  args.insert(args.begin(), "busworkshop");
  return parseCommandLine(static_cast<int>(args.size()), args.data(), options);
}

// The value is split at its first colon, so "1:c:d.png" means second 1 and the file "c:d.png". The
// pictures keep the order in which they were given, not the order of their times. Asking for a
// picture is enough to make the run headless, as the empty command line at the end shows by
// contrast.
TEST(ScreenshotOption, TakesTimeColonFileRepeatedlyAndMakesTheRunHeadless) {
  RunOptions o;
  const CommandLineResult r = parse(
      {"--screenshot", "3.5:/tmp/a.png", "--screenshot", "0:b.png", "--screenshot", "1:c:d.png"},
      o);
  ASSERT_FALSE(r.exitCode.has_value()) << r.error;
  EXPECT_EQ(o.screenshots,
            (std::vector<Screenshot>{{3.5, "/tmp/a.png"}, {0.0, "b.png"}, {1.0, "c:d.png"}}));
  EXPECT_TRUE(o.headless);
  RunOptions none;
  ASSERT_FALSE(parse({}, none).exitCode.has_value());
  EXPECT_TRUE(none.screenshots.empty());
  EXPECT_FALSE(none.headless);
}

// The values cover a missing colon, times that are negative, not finite, absent, followed by a
// unit or too large, and an absent file name. The message must be one line that names the option.
TEST(ScreenshotOption, ABadValueIsOneLineAndCode2) {
  for (const char* value :
       {"5", "-1:a.png", "nan:a.png", "inf:a.png", ":a.png", "2:", "2s:a.png", "1e7:a.png"}) {
    SCOPED_TRACE(value);
    RunOptions o;
    const CommandLineResult r = parse({"--screenshot", value}, o);
    ASSERT_TRUE(r.exitCode.has_value());
    EXPECT_EQ(*r.exitCode, 2);
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    EXPECT_NE(r.error.find("--screenshot"), std::string::npos) << r.error;
  }
}

// Both limits are inclusive: 64 and 8192 pass, while 63 and 8193 do not. The separator is a small
// x, and each side must be plain digits, so a sign or an exponent is refused.
TEST(ScreenshotOption, WindowTakesWidthByHeightInPixels) {
  struct Case {
    const char* value;
    std::optional<WindowShape> shape;  // none: refused
  } cases[] = {
      {"1024x768", WindowShape{1024, 768}},
      {"1080x2400", WindowShape{1080, 2400}},
      {"64x8192", WindowShape{64, 8192}},
      {"63x100", std::nullopt},
      {"100x8193", std::nullopt},
      {"1024", std::nullopt},
      {"1024x", std::nullopt},
      {"x768", std::nullopt},
      {"1024X768", std::nullopt},
      {"1024x768x2", std::nullopt},
      {"-1024x768", std::nullopt},
      {"1e3x768", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    RunOptions o;
    const CommandLineResult r = parse({"--window", c.value}, o);
    if (c.shape) {
      ASSERT_FALSE(r.exitCode.has_value()) << r.error;
      EXPECT_EQ(o.window, c.shape);
      EXPECT_FALSE(o.headless);  // a window can take the size too
    } else {
      ASSERT_TRUE(r.exitCode.has_value());
      EXPECT_EQ(*r.exitCode, 2);
      EXPECT_EQ(r.error.find('\n'), std::string::npos);
      EXPECT_NE(r.error.find("--window"), std::string::npos) << r.error;
    }
  }
  RunOptions none;
  ASSERT_FALSE(parse({}, none).exitCode.has_value());
  EXPECT_FALSE(none.window.has_value());
}

// A camera that notes the frame and time each picture was taken at.
struct Taken {
  std::string file;
  std::uint64_t frame;
  double time;
};

// The expected frame is the first k for which (k - 1) / fps is at least the time asked for. For
// 0.51 s at 60 fps, 0.51 * 60 is 30.6, which rounds up to 31 steps and so gives frame 32. A third
// of a second is 20 steps, frame 21, and must not slip to 22 through rounding in the clock.
TEST(ScreenshotTaker, EachPictureComesFromTheFirstFrameReachingItsTime) {
  struct Case {
    const char* name;
    int fps;
    double at;
    std::uint64_t frame;  // frame k runs at (k - 1) / fps
  } cases[] = {
      {"at the start", 60, 0.0, 1},
      {"on a frame", 60, 0.5, 31},
      {"between frames", 60, 0.51, 32},
      {"on a frame at 30 fps", 30, 0.5, 16},
      {"a third of a second at 60 fps (not a whole sum)", 60, 1.0 / 3.0, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::CodeScenes scenes;
    scenes.add(0, [](World& w) { test::addCamera(w); });
    World world;
    world.setSceneProvider(&scenes);
    std::vector<Taken> taken;
    // Two pictures at the same time must both come from the same frame, in the order given, and
    // neither may push the other to a later one.
    ScreenshotTaker taker({{c.at, "one.png"}, {c.at, "same-time.png"}},
                          [&taken](const World& w, const std::string& file, std::string&) {
                            taken.push_back({file, w.clock().frame, w.clock().time});
                            return true;
                          });
    // The run lasts 2 seconds, well past the latest time in the table, so a picture that is not
    // taken is the taker's doing and not the run's end.
    const RunResult r = runWorld(world, 0, c.fps, 2.0, nullptr, taker.hook());
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(taken.size(), 2u);  // once each
    EXPECT_EQ(taken[0].file, "one.png");
    EXPECT_EQ(taken[0].frame, c.frame);
    EXPECT_EQ(taken[1].frame, c.frame);
    EXPECT_FALSE(taker.missed(world).has_value());
  }
}

TEST(ScreenshotTaker, APictureThatFailsOrComesTooLateFailsTheRun) {
  test::CodeScenes scenes;
  scenes.add(0, [](World& w) { test::addCamera(w); });
  {
    World world;
    world.setSceneProvider(&scenes);
    ScreenshotTaker taker({{0.2, "x.png"}}, [](const World&, const std::string&, std::string& e) {
      // The camera reports failure by filling in the text and returning false. The text comes back
      // as the run's error, with the program and option names in front.
      e = "cannot write 'x.png'";
      return false;
    });
    const RunResult r = runWorld(world, 0, 60, 1.0, nullptr, taker.hook());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "busworkshop: --screenshot: cannot write 'x.png'");
    // 0.2 s at 60 fps is 12 steps after the first frame, which makes it frame 13.
    EXPECT_EQ(r.frames, 13u);  // stopped at the frame of the picture
  }
  {
    World world;
    world.setSceneProvider(&scenes);
    ScreenshotTaker taker({{5.0, "late.png"}},
                          [](const World&, const std::string&, std::string&) { return true; });
    // The run itself still counts as good when a picture's time is never reached. Only missed()
    // tells, so it has to be asked after the run, while the world still holds its final clock.
    ASSERT_TRUE(runWorld(world, 0, 60, 1.0, nullptr, taker.hook()).ok);
    const auto missed = taker.missed(world);
    ASSERT_TRUE(missed.has_value());
    // One second at 60 fps is 60 frames, and the last of them runs at 59 / 60, about 0.983 s.
    EXPECT_EQ(*missed, "busworkshop: --screenshot 5: the run ended first, at 0.983 s of game time");
  }
}

// --- the executable ---

std::string tempPath(const std::string& name) {
  // The process number keeps test processes that run at the same time from overwriting each
  // other's files.
  return ::testing::TempDir() + "bw_shot_" + std::to_string(::getpid()) + "_" + name;
}

struct Outcome {
  int code = -1;
  std::string err;
};

// Runs the program through the shell, which splits the arguments at spaces, and waits for it to
// end. Its standard output is dropped and its standard error goes through a file, because
// std::system hands back only a status.
Outcome runBinary(const std::string& args) {
  const std::string errFile = tempPath("stderr.txt");
  const std::string command =
      // No display at all: none named, and no video driver that could find one.
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none " + std::string(BW_BINARY) + " " +
      args + " >/dev/null 2>" + errFile;
  const int status = std::system(command.c_str());
  Outcome r;
  // The status holds an exit code only if the program exited by itself. One ended by a signal
  // gives -1, which matches no code the tests expect.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  std::ostringstream s;
  s << in.rdbuf();
  r.err = s.str();
  std::remove(errFile.c_str());
  return r;
}

// Width and height from a PNG's header, or zeros.
std::pair<unsigned, unsigned> pngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string h(24, '\0');
  // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 8 bytes
  // more, so the width is at byte 16 and the height at byte 20. A missing or shorter file gives
  // zeros, which fail the size checks.
  if (!in.read(h.data(), 24) || h.substr(0, 8) != "\x89PNG\r\n\x1a\n") return {0, 0};
  auto word = [&h](std::size_t at) {
    unsigned v = 0;
    // The numbers are stored with the highest byte first: 0, 0, 2, 208 gives 2 * 256 + 208 = 720.
    // The cast matters for bytes above 127, such as that 208, which a signed char would turn
    // negative and so fill the upper bits with ones.
    for (std::size_t i = 0; i < 4; ++i)
      v = (v << 8) | static_cast<unsigned char>(h[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

TEST(ScreenshotBinary, SavesPicturesOfTheSceneSizeWithoutADisplay) {
  const std::string a = tempPath("a.png"), b = tempPath("b.png");
  const Outcome r =
      runBinary("--scene 1 --seconds 2 --screenshot 0.5:" + a + " --screenshot 1.5:" + b);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(pngSize(a), (std::pair{1280u, 720u}));
  EXPECT_EQ(pngSize(b), (std::pair{1280u, 720u}));
  std::remove(a.c_str());
  std::remove(b.c_str());
}

TEST(ScreenshotBinary, TheMenusPictureIsTheScenesSizeWithTheStripAddedForAdsOnOrTheWindowsSize) {
  struct Case {
    const char* args;
    std::pair<unsigned, unsigned> size;
  } cases[] = {
      {"", {1280u, 720u}},          // no ad placeholders by default, so no strip either
      {"--ads on", {1280u, 791u}},  // the scene unscaled, the strip (9% of the window) below it
      {"--ads off", {1280u, 720u}},
      {"--window 1024x768", {1024u, 768u}},
      {"--window 1080x2400", {1080u, 2400u}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string file = tempPath("menu.png");
    const Outcome r =
        runBinary(std::string("--seconds 0.5 --screenshot 0.2:") + file + " " + c.args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(pngSize(file), c.size);
    std::remove(file.c_str());
  }
}

TEST(ScreenshotBinary, AFileThatCannotBeWrittenOrARunTooShortIsOneLineAndCode2) {
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"--seconds 1 --screenshot 0.5:" + tempPath("no-such-folder/x.png"), "cannot write"},
      {"--seconds 1 --screenshot 3:" + tempPath("late.png"), "the run ended first"},
      // A full disk shows only when the data is flushed to it.
      {"--seconds 1 --screenshot 0.5:/dev/full", "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = runBinary(c.args);
    EXPECT_EQ(r.code, 2);
    // Placeholder lines for missing art may come first; the failure is the last line.
    ASSERT_FALSE(r.err.empty());
    ASSERT_EQ(r.err.back(), '\n');
    // The search starts before the final newline, so it finds the one that ends the line before.
    // When there is none, the whole text is the last line.
    const std::size_t start = r.err.rfind('\n', r.err.size() - 2);
    const std::string last = r.err.substr(start == std::string::npos ? 0 : start + 1);
    EXPECT_NE(last.find("--screenshot"), std::string::npos) << r.err;
    EXPECT_NE(last.find(c.says), std::string::npos) << r.err;
    // The first and last places of the option's name are the same, so the failure is reported once
    // and not repeated by an outer caller.
    EXPECT_EQ(r.err.find("--screenshot"), r.err.rfind("--screenshot")) << r.err;
  }
}

}  // namespace
}  // namespace bw
