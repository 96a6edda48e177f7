/*
 * Hands links to the system and reports whether they were taken. On Linux it runs helper programs
 * without waiting: the constructor starts the question about store links, open starts an opener,
 * and later calls to answer and schemeKnown poll them. Elsewhere the result is settled within open
 * itself.
 */
#include "platform/DesktopUrlOpener.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <string>

#include "engine/Trace.h"

namespace bw {
namespace {

constexpr std::string_view kStoreScheme = "market";

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The first line of what the query printed: an application's name, or nothing.
bool namesAnApp(const std::string& output) {
  // Without a newline find gives npos, and substr then takes the whole output.
  const std::string first = output.substr(0, output.find('\n'));
  return std::any_of(first.begin(), first.end(),
                     [](char c) { return c != ' ' && c != '\t' && c != '\r'; });
}
#endif

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(Trace& trace, LinkTools tools)
    : trace_(trace), tools_(std::move(tools)) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  marketQuery_ = ChildProgram::start(
      {tools_.query, "query", "default", "x-scheme-handler/" + std::string(kStoreScheme)}, true);
  if (marketQuery_) marketQuery_->stopOnDrop(true);
#endif
}

bool DesktopUrlOpener::schemeKnown() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The result is copied out before the reset, since it goes with the program. An empty
  // marketQuery_ then means answered; if the program could not be started it is empty from the
  // outset, and marketTaken_ stays false.
  if (marketQuery_ && marketQuery_->ended()) {
    marketTaken_ = marketQuery_->exitStatus() == 0 && namesAnApp(marketQuery_->output());
    marketQuery_.reset();
  }
  return !marketQuery_;
#else
  return true;
#endif
}

bool DesktopUrlOpener::takesScheme(std::string_view scheme) {
  if (scheme != kStoreScheme) return true;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // schemeKnown must come first, as it is the call that fills in marketTaken_.
  return schemeKnown() && marketTaken_;
#else
  return false;
#endif
}

LinkAnswer DesktopUrlOpener::open(std::string_view url) {
  trace_.event("url", url);
  // A string_view need not end in a null character, which the C calls below rely on.
  const std::string text(url);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (launch_) earlier_.push_back(std::move(*launch_));  // it took its link; let it run on
  // Finished openers are cleared out here only, so the list is trimmed once per link opened.
  std::erase_if(earlier_, [](ChildProgram& c) { return c.ended(); });
  launch_ = ChildProgram::start({tools_.open, text}, false);
  launchedAt_ = std::chrono::steady_clock::now();
  last_ = launch_ ? LinkAnswer::waiting : LinkAnswer::refused;
  return answer();
#elif defined(__EMSCRIPTEN__)
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, text.c_str());
  last_ = LinkAnswer::taken;
  return last_;
#else
  last_ = SDL_OpenURL(text.c_str()) == 0 ? LinkAnswer::taken : LinkAnswer::refused;
  return last_;
#endif
}

LinkAnswer DesktopUrlOpener::answer() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (last_ != LinkAnswer::waiting || !launch_) return last_;
  // Checked before the time limit: if the first poll comes after 3.5 seconds and the opener has
  // already failed, the link is refused, not counted as taken.
  if (launch_->ended()) {
    last_ = launch_->exitStatus() == 0 ? LinkAnswer::taken : LinkAnswer::refused;
    launch_.reset();
  } else if (std::chrono::duration<double>(std::chrono::steady_clock::now() - launchedAt_)
                 .count() >= tools_.answerSeconds) {
    last_ = LinkAnswer::taken;
    // Moved out before the reset, so the running program stays owned and is not dropped with
    // launch_.
    earlier_.push_back(std::move(*launch_));
    launch_.reset();
  }
#endif
  return last_;
}

}  // namespace bw
