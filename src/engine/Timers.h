#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace bw {

class Behaviour;

// Delayed calls and timed routines of the loaded scene, in one queue ordered by due time and
// then by scheduling order. An entry added during frame F never fires in frame F.
class Timers {
public:
  using RoutineThunk = void (*)(Behaviour&, float);

  struct Entry {
    double due = 0.0;
    std::uint64_t seq = 0;
    std::uint64_t createdFrame = 0;
    Behaviour* owner = nullptr;
    std::string_view step;           // delayed call: step name (static storage)
    RoutineThunk routine = nullptr;  // routine: body to run
    float arg = 0.0f;
  };

  Timers() { entries_.reserve(64); }

  void addCall(Behaviour& owner, std::string_view step, double due, std::uint64_t frame);
  void addRoutine(Behaviour& owner, RoutineThunk fn, float arg, double due, std::uint64_t frame);

  // Removes and returns the next entry due at `now` in `frame`; false when none is due.
  bool popDue(double now, std::uint64_t frame, Entry& out);

  void stopRoutines(const Behaviour& owner);
  void forgetOwner(const Behaviour& owner);
  template <class KeepFn>
  void retain(KeepFn keep) {
    std::erase_if(entries_, [&](const Entry& e) { return !keep(*e.owner); });
  }
  std::size_t size() const { return entries_.size(); }

private:
  void insert(const Entry& e);
  std::vector<Entry> entries_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace bw
