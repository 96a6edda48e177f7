// The window's link opener on Linux, with small stand-in programs for xdg-mime and xdg-open:
// what reaches them, what their answers mean, and the store visit they decide.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/StoreVisit.h"
#include "engine/World.h"
#include "platform/DesktopUrlOpener.h"
#include "support/RunProgram.h"
#include "support/TraceCapture.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace bw {
namespace {

using Lines = std::vector<std::string>;

// A stand-in program: a shell script of this test, in its own temporary folder.
std::string program(const std::string& name, const std::string& body) {
  // Gives the path back, so it can stand in for either program in the opener's options.
  const std::string path = test::tempPath("bw_links_", name);
  {
    // The inner block closes the stream before the path is handed out: unflushed text would leave
    // a short script, and Linux refuses to execute a file that is still open for writing.
    std::ofstream f(path);
    f << "#!/bin/sh\n" << body << "\n";
  }
  chmod(path.c_str(), 0755);
  return path;
}

// Polls until `done` holds, for at most 10 s of real time: the programs run beside the test.
bool waitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the clock, so one that already holds returns without sleeping.
  // It runs once per turn, which lets a caller pass a call that moves its object on, as the store
  // visit's poll does.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A newline ends a line instead of starting another: "1\nabc\n" gives {"1", "abc"} and empty text
// gives no lines, while a blank line in the middle is kept as an empty string.
Lines linesOf(const std::string& text) {
  Lines out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t nl = text.find('\n', at);
    // Without a further newline the length is far too large, and substr cuts it at the end of the
    // text.
    out.push_back(text.substr(at, nl - at));
    at = nl == std::string::npos ? text.size() : nl + 1;
  }
  return out;
}

// Without time and frame.
Lines traced(test::TraceCapture& trace) {
  Lines out;
  for (const std::string& l : linesOf(trace.text())) {
    // Only the first two space-separated fields go, so "0.5 30 url a b" becomes "url a b" and the
    // spaces inside a link survive. A line with fewer than two spaces stays whole, because npos +
    // 1 is 0.
    const std::size_t a = l.find(' ');
    out.push_back(l.substr(l.find(' ', a + 1) + 1));
  }
  return out;
}

// No program is there, so tests that only open links don't depend on what the machine has
// installed.
const std::string kNoQuery = "/nonexistent/xdg-mime";

TEST(DesktopUrlOpener, HandsTheLinkOverAsOneArgumentNeverThroughAShell) {
  World world;
  test::TraceCapture trace(world);
  const std::string log = test::tempPath("bw_links_", "open.log");
  const std::string marker = test::tempPath("bw_links_", "marker");
  // A marker left by an earlier run would look like a shell having run part of the link.
  std::remove(marker.c_str());
  // The script logs its argument count, then each argument on its own line. A link split at its
  // spaces would therefore show a count above 1.
  const std::string open = program("open-log", "printf '%s\\n' \"$#\" \"$@\" > " + log);
  DesktopUrlOpener opener(world.trace(), {.query = kNoQuery, .open = open});
  // A shell would split this, run what is quoted in it, and make the marker.
  const std::string link = "market://search?q=pub:Quillmere Games; touch " + marker + " $(touch " +
                           marker + ") '\"`touch " + marker + "`";
  opener.open(link);
  ASSERT_TRUE(waitFor([&] { return opener.answer() != LinkAnswer::waiting; }));
  EXPECT_EQ(opener.answer(), LinkAnswer::taken);
  EXPECT_EQ(linesOf(test::slurp(log)), (Lines{"1", link}));
  EXPECT_NE(access(marker.c_str(), F_OK), 0) << "a shell ran part of the link";
  EXPECT_EQ(traced(trace), (Lines{"url " + link}));
}

// Exit code 0 means taken; another code, a signal or a program that can't start means refused. A
// program still running when the time limit passes counts as taken.
TEST(DesktopUrlOpener, TheOpenersExitIsTheAnswerAndOneStillRunningHasTakenItInTheEnd) {
  struct Case {
    const char* what;
    std::string open;
    bool atOnce;      // known as it is handed over (else it may or may not be yet)
    LinkAnswer last;  // once answered
  } cases[] = {
      {"exits 0", program("open-ok", "exit 0"), false, LinkAnswer::taken},
      {"no app for it", program("open-fails", "exit 4"), false, LinkAnswer::refused},
      {"killed", program("open-killed", "kill -9 $$"), false, LinkAnswer::refused},
      {"not installed", "/nonexistent/xdg-open", true, LinkAnswer::refused},
      {"runs on (a browser it waits for)", program("open-slow", "exec sleep 2"), false,
       LinkAnswer::taken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    // The short limit decides the last case: its program sleeps 2 s, so at 0.3 s it is still
    // running and the answer is taken.
    DesktopUrlOpener opener(world.trace(),
                            {.query = kNoQuery, .open = c.open, .answerSeconds = 0.3});
    const LinkAnswer first = opener.open("https://example.org/");
    // open may return a final answer or waiting, depending on how fast the program ends. A final
    // one must already be right, and for a missing program waiting itself is an error.
    if (c.atOnce || first != LinkAnswer::waiting) {
      EXPECT_EQ(first, c.last);
    }
    ASSERT_TRUE(waitFor([&] { return opener.answer() != LinkAnswer::waiting; }));
    EXPECT_EQ(opener.answer(), c.last);
  }
}

// An app counts only if the query both succeeds and prints something other than blanks:
// "store.desktop" followed by exit 1 is still no app.
TEST(DesktopUrlOpener, AStoreAppTakesMarketLinksOnlyWhenTheQueryNamesOne) {
  const std::string log = test::tempPath("bw_links_", "query.log");
  struct Case {
    const char* what;
    std::string query;
    bool takes;
  } cases[] = {
      {"names an app", program("query-app", "echo \"$@\" > " + log + "; echo store.desktop"), true},
      {"names none", program("query-none", "echo \"$@\" > " + log), false},
      {"only blanks", program("query-blank", "echo \"$@\" > " + log + "; echo '  '"), false},
      {"fails", program("query-fails", "echo \"$@\" > " + log + "; echo store.desktop; exit 1"),
       false},
      {"not installed", kNoQuery, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one log, so an old one would hide a query that never ran.
    std::remove(log.c_str());
    World world;
    DesktopUrlOpener opener(world.trace(), {.query = c.query, .open = "/nonexistent/xdg-open"});
    // A failed or missing query becomes known too. Asking before that would give false even where
    // an app is named.
    ASSERT_TRUE(waitFor([&] { return opener.schemeKnown(); }));
    EXPECT_EQ(opener.takesScheme("market"), c.takes);
    EXPECT_TRUE(opener.takesScheme("https")) << "the web is always tried";
    if (c.query != kNoQuery) {
      EXPECT_EQ(test::slurp(log), "query default x-scheme-handler/market\n");
    }
  }
  // A query that has not answered yet: no app, and no wait for it.
  World world;
  // The query sleeps 5 s, so both checks below run while it is still unanswered.
  DesktopUrlOpener opener(world.trace(), {.query = program("query-slow", "exec sleep 5")});
  EXPECT_FALSE(opener.schemeKnown());
  EXPECT_FALSE(opener.takesScheme("market"));
}

// The whole way out with the desktop's programs: the store app, its web page, or nothing.
TEST(DesktopUrlOpener, TheStoreVisitEndsWhereTheDesktopsProgramsLetIt) {
  const std::string app = program("query-app2", "echo store.desktop");
  // Succeeds without printing anything, which the opener reads as no store app.
  const std::string none = program("query-none2", "true");
  // Refuses market links with exit 4 and takes all others, so one program gives both answers
  // within a single visit.
  const std::string webOnly =
      program("open-web-only", "case \"$1\" in market:*) exit 4 ;; esac; exit 0");
  struct Case {
    const char* what;
    std::string query;
    std::string open;
    Lines lines;
  } cases[] = {
      {"the store app",
       app,
       program("open-all", "exit 0"),
       {"url market://details?id=org.bus", "store app"}},
      {"no store app: its web page",
       none,
       program("open-all2", "exit 0"),
       {"url https://play.google.com/store/apps/details?id=org.bus", "store web"}},
      {"the store app refuses: its web page",
       app,
       webOnly,
       {"url market://details?id=org.bus",
        "url https://play.google.com/store/apps/details?id=org.bus", "store web"}},
      {"nothing opens",
       none,
       program("open-none", "exit 3"),
       {"url https://play.google.com/store/apps/details?id=org.bus", "store none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    test::TraceCapture trace(world);
    DesktopUrlOpener opener(world.trace(), {.query = c.query, .open = c.open});
    // Beginning the visit earlier would send the store app cases to the web page, since an
    // unanswered query counts as no app.
    ASSERT_TRUE(waitFor([&] { return opener.schemeKnown(); }));
    StoreVisit visit(opener, &world.trace(), "market://details?id=org.bus");
    visit.begin();
    // Polling is the only call made after begin, so a refusal that arrives later is noticed here
    // and leads on to the web page.
    ASSERT_TRUE(waitFor([&] { return visit.poll() != StoreOutcome::opening; }));
    // The order counts: one "url" line for each link tried, then the line with the outcome.
    EXPECT_EQ(traced(trace), c.lines);
  }
}

}  // namespace
}  // namespace bw

#endif
