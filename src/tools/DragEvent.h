#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace bw {

class DragCore;

// A parameterless callback list that others join and leave: a drag tool's down, move and up
// notifications. Only the tool raises it, as the last thing its handler does; with nobody on
// it, raising does nothing.
class DragEvent {
public:
  using Callback = std::function<void()>;
  using Token = std::uint32_t;

  // Returns the token that takes the callback off again.
  Token add(Callback callback);
  void remove(Token token);  // an unknown or spent token is ignored
  bool empty() const { return live_ == 0; }

private:
  friend class DragCore;
  // Runs the callbacks that were on the list when it began. One added meanwhile waits for the
  // next raise (so a running callback is never moved under itself); one removed meanwhile is
  // skipped. Allocates nothing unless a callback joins during the raise.
  void raise();

  struct Entry {
    Token token = 0;  // 0: removed during a raise, dropped afterwards
    Callback callback;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> joining_;  // added during a raise
  std::size_t live_ = 0;
  Token next_ = 1;
  int raising_ = 0;  // nesting depth: a callback may raise again
};

}  // namespace bw
