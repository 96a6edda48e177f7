#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/UrlOpener.h"
#include "platform/ChildProgram.h"

namespace bw {

class Trace;

// The programs a Linux desktop opens links with (xdg-utils), and how long an opener that is
// still running counts as not having answered: one that runs longer has started an app for the
// link (a browser it waits on), so it has taken it.
struct LinkTools {
  std::string query = "xdg-mime";  // names the app that takes a scheme's links, if any
  std::string open = "xdg-open";   // hands a link to that app
  double answerSeconds = 3.0;
};

// In the window: the link is written to the trace as "url <link>", as in a headless run, then
// handed to the system, never through a shell, and the frame loop never waits for it.
//   - Linux: `xdg-open <link>` as an argument vector; its exit status is the answer (0 taken,
//     anything else refused), followed frame by frame. Whether some app takes "market:" links is
//     asked once, as the window opens, with `xdg-mime query default x-scheme-handler/market`;
//     until it has answered, nothing does.
//   - A browser: a new tab with no handle on the game's page. A page cannot know whether an app
//     takes "market:" links, so it says none does (the store's web page opens instead); the tab
//     counts as taken.
//   - Elsewhere: SDL's opener, whose result is the answer.
class DesktopUrlOpener : public UrlOpener {
public:
  explicit DesktopUrlOpener(Trace& trace, LinkTools tools = {});

  LinkAnswer open(std::string_view url) override;
  LinkAnswer answer() override;
  bool takesScheme(std::string_view scheme) override;
  // Whether the question about "market:" links has been answered (never asked: true).
  bool schemeKnown();

private:
  Trace& trace_;
  [[maybe_unused]] LinkTools tools_;  // the programs are only run on Linux
  LinkAnswer last_ = LinkAnswer::taken;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::optional<ChildProgram> marketQuery_;
  bool marketTaken_ = false;
  std::optional<ChildProgram> launch_;  // the opener of the last link, until it answers
  std::chrono::steady_clock::time_point launchedAt_{};
  std::vector<ChildProgram> earlier_;  // openers that took their link and may run on
#endif
};

}  // namespace bw
