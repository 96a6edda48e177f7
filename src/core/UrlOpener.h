#pragma once

#include <string_view>

namespace bw {

// Opens a link (a store page) with whatever the device offers. A link the device cannot open
// has no effect; nothing is reported back.
class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  virtual void open(std::string_view url) = 0;
};

}  // namespace bw
