#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/UrlOpener.h"
#include "engine/Trace.h"

namespace bw::test {

// Records every link it is asked to open, in order; opens nothing. What the "device" does with
// them is set by the test: whether an app takes "market:" links, the answer for a store app's
// link and for any other (the web page), and what a `waiting` answer turns into when asked
// again (`later`, changed by the test to let the device answer). With a trace it writes the
// "url" lines the real openers write.
class RecordingUrls : public UrlOpener {
public:
  RecordingUrls() = default;
  explicit RecordingUrls(Trace& trace) : trace_(&trace) {}

  bool storeApp = true;
  LinkAnswer appAnswer = LinkAnswer::taken;
  LinkAnswer webAnswer = LinkAnswer::taken;
  LinkAnswer later = LinkAnswer::waiting;
  std::vector<std::string> opened;

  LinkAnswer open(std::string_view url) override {
    opened.emplace_back(url);
    if (trace_ != nullptr) trace_->event("url", url);
    current_ = url.starts_with("market:") ? appAnswer : webAnswer;
    return current_;
  }
  LinkAnswer answer() override {
    if (current_ == LinkAnswer::waiting) current_ = later;
    return current_;
  }
  bool takesScheme(std::string_view scheme) override { return scheme != "market" || storeApp; }

private:
  Trace* trace_ = nullptr;
  LinkAnswer current_ = LinkAnswer::taken;
};

}  // namespace bw::test
