#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace bw {

// `prefix` + n in decimal, as sprite sets and particles name their numbered variants ("bus2",
// "t3"), built without allocating. The name lives in this object: keep it while its view is used.
class NumberedName {
public:
  NumberedName(std::string_view prefix, int n) {
    const std::size_t len = std::min(prefix.size(), buffer_.size() - 12);
    std::copy_n(prefix.data(), len, buffer_.data());
    const auto r = std::to_chars(buffer_.data() + len, buffer_.data() + buffer_.size(), n);
    size_ = static_cast<std::size_t>(r.ptr - buffer_.data());
  }
  std::string_view view() const { return {buffer_.data(), size_}; }

private:
  std::array<char, 32> buffer_{};
  std::size_t size_ = 0;
};

}  // namespace bw
