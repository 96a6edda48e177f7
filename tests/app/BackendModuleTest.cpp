// The SDL back end is a module of its own: the program maps it (and SDL) only for a window or a
// screenshot, and a run that needs it and cannot have it says so in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/run/BackendModule.h"
#include "support/RunProgram.h"

namespace bw {
namespace {

#if defined(BW_BACKEND_MODULE_FILE)

namespace fs = std::filesystem;

std::string tempPath(const std::string& name) {
  return test::tempPath("bw_backend_", name);
}

const std::string kNoDisplay =
    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
    "ASAN_OPTIONS=detect_leaks=0 ";

bool mentionsSdl(const std::string& text) {
  return text.find("libSDL2") != std::string::npos;
}

TEST(BackendModule, TheProgramLinksNoSdlAndMapsItOnlyForAWindowOrAScreenshot) {
  const test::Outcome ldd = test::runCommand("ldd " + std::string(BW_BINARY), tempPath("ldd"));
  ASSERT_EQ(ldd.code, 0) << ldd.err;
  EXPECT_FALSE(mentionsSdl(ldd.out)) << ldd.out;
  EXPECT_NE(ldd.out.find("libstdc++"), std::string::npos) << ldd.out;  // ldd did list libraries

  const std::string shot = tempPath("shot.png");
  struct Case {
    std::string args;
    bool mapsSdl;
  } cases[] = {
      {"--headless --scene 0 --seconds 0.1", false},
      {"--headless --autoplay --until-load 1", false},
      {"--headless --scene 0 --seconds 0.1 --screenshot 0:" + shot, true},
      {"--scene 0 --seconds 0.1", true},  // a window, on SDL's offscreen driver
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The loader names every library it maps on stderr.
    const test::Outcome r = test::runCommand(
        kNoDisplay + "LD_DEBUG=files " + std::string(BW_BINARY) + " " + c.args + " >/dev/null",
        tempPath("maps"));
    EXPECT_EQ(r.code, 0) << r.err.substr(0, 2000);
    EXPECT_EQ(mentionsSdl(r.err), c.mapsSdl);
    EXPECT_NE(r.err.find("libstdc++"), std::string::npos);  // the loader did report
  }
}

// A copy of the program in a folder of its own, with or without a module beside it.
TEST(BackendModule, WithoutAUsableModuleOnlyRunsThatNeedItStopWithOneLine) {
  for (const std::string& dir : BackendModule::searchPath()) {
    if (fs::exists(fs::path(dir) / fs::path(BW_BACKEND_MODULE_FILE).filename()) &&
        fs::path(dir) != fs::path(BW_BACKEND_MODULE_FILE).parent_path()) {
      GTEST_SKIP() << "a module is installed in " << dir << ", which a copy would find";
    }
  }
  const fs::path folder = tempPath("alone");
  fs::create_directories(folder);
  const fs::path program = folder / "busworkshop";
  fs::copy_file(BW_BINARY, program, fs::copy_options::overwrite_existing);
  const std::string run = kNoDisplay + program.string() + " --assets " + BW_SOURCE_ASSETS + " ";
  const std::string shot = " --screenshot 0:" + tempPath("never.png");
  const fs::path module = folder / fs::path(BW_BACKEND_MODULE_FILE).filename();
  struct Case {
    const char* what;
    const char* moduleText;  // null: no module beside the program
    std::string args;
    int code;
    std::string line;  // the start of the one line on stderr
  } cases[] = {
      {"headless, none", nullptr, "--headless --seconds 0.1", 0, ""},
      {"screenshot, none", nullptr, "--headless --seconds 0.1" + shot, 2,
       "busworkshop: a window or a screenshot needs the SDL back end "},
      {"window, none", nullptr, "--seconds 0.1", 2,
       "busworkshop: a window or a screenshot needs the SDL back end "},
      {"screenshot, not a library", "not a library", "--headless --seconds 0.1" + shot, 2,
       "busworkshop: cannot load the SDL back end: "},
      {"headless, not a library", "not a library", "--headless --seconds 0.1", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(module);
    if (c.moduleText != nullptr) std::ofstream(module) << c.moduleText;
    const test::Outcome r = test::runCommand(run + c.args, tempPath("alone.err"));
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.out, "");
    if (c.line.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    }
  }
  fs::remove_all(folder);
}

#endif

}  // namespace
}  // namespace bw
