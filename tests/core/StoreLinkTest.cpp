// Store links: the web page for a store app's link, and the way a link goes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StoreLink.h"
#include "core/StoreVisit.h"
#include "engine/World.h"
#include "support/RecordingUrls.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

// The text after "id=" or "q=" is one value, encoded byte by byte: in "a.b&hl=x#y/../z" the &, =,
// # and / become %26, %3D, %23 and %2F while the dots stay. An empty value leaves an address
// ending in "id=". Another scheme, or a market link to neither details nor search, gives an empty
// string.
TEST(StoreLink, TheWebPageNamesTheSamePlaceWithItsValueEncoded) {
  struct Case {
    const char* app;
    const char* web;
  } cases[] = {
      {"market://details?id=org.busworkshop.busworkshop",
       "https://play.google.com/store/apps/details?id=org.busworkshop.busworkshop"},
      {"market://details?id=", "https://play.google.com/store/apps/details?id="},
      {"market://search?q=pub:Quillmere Games",
       "https://play.google.com/store/search?q=pub%3AQuillmere%20Games"},
      {"market://search?q=pub:Caskfen", "https://play.google.com/store/search?q=pub%3ACaskfen"},
      // Nothing in a setting can add a parameter, a path or a fragment to the address.
      {"market://details?id=a.b&hl=x#y/../z",
       "https://play.google.com/store/apps/details?id=a.b%26hl%3Dx%23y%2F..%2Fz"},
      {"market://search?q=Caf\xC3\xA9 100%",
       "https://play.google.com/store/search?q=Caf%C3%A9%20100%25"},
      {"https://example.org/", ""},
      {"market://other?id=x", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.app);
    EXPECT_EQ(storeWebPage(c.app), c.web);
  }
  EXPECT_EQ(percentEncoded("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(schemeOf("market://details?id=x"), "market");
  EXPECT_EQ(schemeOf("no scheme"), "");
}

// What the device does, and where the visit ends: every link handed over, in order, and one
// "store" line once the outcome is known.
TEST(StoreVisit, TheAppElseItsWebPageElseNothingAndTheOutcomeTracedOnce) {
  const std::string app = "market://details?id=org.bus";
  const std::string web = "https://play.google.com/store/apps/details?id=org.bus";
  struct Case {
    const char* what;
    bool storeApp;
    // appAnswer counts only when storeApp is true; without the app its link is not handed over.
    // later is what a waiting link answers once the test sets it, so it has no bearing on rows
    // where nothing waits.
    LinkAnswer appAnswer, webAnswer, later;
    Lines opened;
    StoreOutcome outcome;
  } cases[] = {
      {"the app takes it",
       true,
       LinkAnswer::taken,
       LinkAnswer::refused,
       LinkAnswer::waiting,
       {app},
       StoreOutcome::app},
      {"no app: the web page",
       false,
       LinkAnswer::taken,
       LinkAnswer::taken,
       LinkAnswer::waiting,
       {web},
       StoreOutcome::web},
      {"the app refuses: the web page",
       true,
       LinkAnswer::refused,
       LinkAnswer::taken,
       LinkAnswer::waiting,
       {app, web},
       StoreOutcome::web},
      {"nothing takes it",
       false,
       LinkAnswer::taken,
       LinkAnswer::refused,
       LinkAnswer::waiting,
       {web},
       StoreOutcome::none},
      {"the app answers later",
       true,
       LinkAnswer::waiting,
       LinkAnswer::refused,
       LinkAnswer::taken,
       {app},
       StoreOutcome::app},
      {"the web page is refused later",
       false,
       LinkAnswer::taken,
       LinkAnswer::waiting,
       LinkAnswer::refused,
       {web},
       StoreOutcome::none},
      {"the app refuses later, the web page takes it",
       true,
       LinkAnswer::waiting,
       LinkAnswer::taken,
       LinkAnswer::refused,
       {app, web},
       StoreOutcome::web},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    test::TraceCapture trace(world);
    test::RecordingUrls urls;
    urls.storeApp = c.storeApp;
    urls.appAnswer = c.appAnswer;
    urls.webAnswer = c.webAnswer;
    // urls.later changes after this line and the visit has to notice, so it works on this very
    // object. world and urls are declared first and so outlive the visit.
    StoreVisit visit(urls, &world.trace(), app);
    const bool waits = visit.begin() == StoreOutcome::opening;
    // Looks only at the link tried first: the app's when storeApp is true, else the web page's.
    // That fits these rows, as none has an app refusing at once and then a web page that waits.
    EXPECT_EQ(waits, (c.appAnswer == LinkAnswer::waiting && c.storeApp) ||
                         (c.webAnswer == LinkAnswer::waiting && !c.storeApp));
    // A poll with no answer in leaves a waiting visit open, and a visit settled by begin() keeps
    // its outcome.
    EXPECT_EQ(visit.poll(), waits ? StoreOutcome::opening : c.outcome) << "no answer yet";
    EXPECT_EQ(trace.contains(" store "), !waits);
    urls.later = c.later;
    // In the last row the app's refusal is learnt by polling and the web page goes out only after
    // it, so opened ends as {app, web}.
    visit.poll();
    EXPECT_EQ(visit.poll(), c.outcome);
    EXPECT_EQ(urls.opened, c.opened);
    const std::string name = c.outcome == StoreOutcome::app   ? "app"
                             : c.outcome == StoreOutcome::web ? "web"
                                                              : "none";
    const std::string text = trace.text();
    EXPECT_NE(text.find(" store " + name + "\n"), std::string::npos) << text;
    // The first and last match share a position only when there is a single one; the check above
    // has ruled out no match at all.
    EXPECT_EQ(text.find(" store "), text.rfind(" store ")) << "traced once";
  }
  // A link the store has no web page for, where no app takes its kind: nothing to hand over.
  World world;
  test::TraceCapture trace(world);
  test::RecordingUrls urls;
  // storeWebPage has only an empty string for such a link, so begin() settles on none at once,
  // without a poll, and still traces it.
  urls.storeApp = false;
  StoreVisit visit(urls, &world.trace(), "market://elsewhere");
  EXPECT_EQ(visit.begin(), StoreOutcome::none);
  EXPECT_TRUE(urls.opened.empty());
  EXPECT_TRUE(trace.contains(" store none\n"));
}

}  // namespace
}  // namespace bw
