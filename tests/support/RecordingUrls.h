#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/UrlOpener.h"

namespace bw::test {

// Records every link it is asked to open, in order; opens nothing.
class RecordingUrls : public UrlOpener {
public:
  void open(std::string_view url) override { opened.emplace_back(url); }
  std::vector<std::string> opened;
};

}  // namespace bw::test
