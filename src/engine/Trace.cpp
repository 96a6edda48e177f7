/*
 * Writes a trace line in steps: begin() puts time, frame and event name, the put() overloads
 * append values, and end() closes the line.
 */
#include "engine/Trace.h"

namespace bw {

void Trace::begin(std::string_view kind, bool details) {
  const double t = time_ != nullptr ? *time_ : 0.0;
  const unsigned long long f = frame_ != nullptr ? *frame_ : 0ULL;
  // A string_view need not end in a null, so the precision limits the read.
  std::fprintf(out_, "%.3f %llu %.*s", t, f, static_cast<int>(kind.size()), kind.data());
  if (details) std::fputc(' ', out_);
}

void Trace::end() {
  std::fputc('\n', out_);
}

void Trace::put(std::string_view s) {
  std::fwrite(s.data(), 1, s.size(), out_);
}

void Trace::put(int v) {
  std::fprintf(out_, "%d", v);
}
void Trace::put(long v) {
  std::fprintf(out_, "%ld", v);
}
void Trace::put(long long v) {
  std::fprintf(out_, "%lld", v);
}
void Trace::put(unsigned v) {
  std::fprintf(out_, "%u", v);
}
void Trace::put(unsigned long v) {
  std::fprintf(out_, "%lu", v);
}
void Trace::put(unsigned long long v) {
  std::fprintf(out_, "%llu", v);
}
void Trace::put(double v) {
  // Nine significant digits let a float be read back exactly: 0.1f prints as 0.100000001.
  std::fprintf(out_, "%.9g", v);
}

}  // namespace bw
