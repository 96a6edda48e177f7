/*
 * Keeps a callback list steady while it is being run: additions wait in joining_ and removals from
 * entries_ only zero the token, until the outermost raise ends and applies both.
 */
#include "tools/DragEvent.h"

#include <algorithm>

namespace bw {

DragEvent::Token DragEvent::add(Callback callback) {
  const Token token = next_++;
  (raising_ > 0 ? joining_ : entries_).push_back(Entry{token, std::move(callback)});
  ++live_;
  return token;
}

void DragEvent::remove(Token token) {
  // Zero marks entries removed during a raise; passed in then, it could match one of them and
  // lower live_ a second time.
  if (token == 0) return;
  const auto same = [token](const Entry& e) { return e.token == token; };
  if (auto it = std::find_if(joining_.begin(), joining_.end(), same); it != joining_.end()) {
    joining_.erase(it);
    --live_;
    return;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), same);
  if (it == entries_.end()) return;
  --live_;
  if (raising_ > 0) {
    it->token = 0;  // the raise in progress may be standing on it
  } else {
    entries_.erase(it);
  }
}

void DragEvent::raise() {
  if (empty()) return;
  ++raising_;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].token != 0) entries_[i].callback();
  }
  // An outer raise still indexes entries_ up to its own n, so only the outermost one may shrink or
  // extend the list.
  if (--raising_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
  for (Entry& e : joining_)
    entries_.push_back(std::move(e));
  joining_.clear();
}

}  // namespace bw
