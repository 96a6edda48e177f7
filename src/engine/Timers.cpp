/*
 * Keeps pending calls and routines in one vector sorted by due time, then by seq. Both add methods
 * go through insert(). popDue() copies out and removes one entry per call, so the queue may change
 * between calls.
 */
#include "engine/Timers.h"

#include <algorithm>

#include "engine/Clock.h"

namespace bw {

void Timers::insert(const Entry& e) {
  auto it =
      std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
      });
  entries_.insert(it, e);
}

void Timers::addCall(Behaviour& owner, std::string_view step, double due, std::uint64_t frame) {
  Entry e;
  e.due = due;
  e.seq = nextSeq_++;
  e.createdFrame = frame;
  e.owner = &owner;
  e.step = step;
  insert(e);
}

void Timers::addRoutine(Behaviour& owner, RoutineThunk fn, float arg, double due,
                        std::uint64_t frame) {
  Entry e;
  e.due = due;
  e.seq = nextSeq_++;
  e.createdFrame = frame;
  e.owner = &owner;
  e.routine = fn;
  e.arg = arg;
  insert(e);
}

bool Timers::popDue(double now, std::uint64_t frame, Entry& out) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // Later entries are due no sooner, so the scan can end here.
    if (it->due > now + kTimeEpsilon) return false;
    // Skip rather than stop: in frame 7, an entry made in frame 7 must not hold back one from
    // frame 6 behind it.
    if (it->createdFrame >= frame) continue;
    out = *it;
    entries_.erase(it);
    return true;
  }
  return false;
}

void Timers::stopRoutines(const Behaviour& owner) {
  // A null routine marks a delayed call, which stays queued.
  std::erase_if(entries_,
                [&](const Entry& e) { return e.owner == &owner && e.routine != nullptr; });
}

void Timers::forgetOwner(const Behaviour& owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

}  // namespace bw
