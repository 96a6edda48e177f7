#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace bw {

// The event trace that outside tools parse: one event a line,
// "<game time, 3 decimals> <frame> <event> <details>". When it is off, nothing is formatted:
// callers pass raw pieces and the check happens before any formatting.
class Trace {
public:
  void setOutput(std::FILE* out) { out_ = out; }
  void setEnabled(bool on) { on_ = on; }
  bool enabled() const { return on_ && out_ != nullptr; }
  void setClock(const double* time, const std::uint64_t* frame) {
    time_ = time;
    frame_ = frame;
  }

  // Writes "<time> <frame> <event>", then, if there are pieces, one space and the pieces
  // joined as given (no separators added between them).
  template <class... Pieces>
  void event(std::string_view kind, const Pieces&... pieces) {
    if (!enabled()) return;
    begin(kind, sizeof...(Pieces) > 0);
    (put(pieces), ...);
    end();
  }

private:
  void begin(std::string_view kind, bool details);
  void end();
  void put(std::string_view s);
  void put(const char* s) { put(std::string_view(s)); }
  void put(int v);
  void put(long v);
  void put(long long v);
  void put(unsigned v);
  void put(unsigned long v);
  void put(unsigned long long v);
  void put(double v);
  void put(float v) { put(static_cast<double>(v)); }
  void put(bool v) { put(std::string_view(v ? "1" : "0")); }

  std::FILE* out_ = nullptr;
  bool on_ = false;
  const double* time_ = nullptr;
  const std::uint64_t* frame_ = nullptr;
};

}  // namespace bw
