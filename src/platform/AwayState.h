#pragma once

#include <cstdint>
#include <string_view>

namespace bw {

// Why the game is off the screen. Several can hold at once (a window minimised while the app is
// in the background); the game comes back only when none does.
enum class AwayCause : std::uint8_t {
  minimised,   // the window was minimised (restored, maximised or focused clears it)
  hidden,      // the window was hidden (shown or focused clears it)
  focus,       // a touch device's window lost focus (regaining it clears it)
  background,  // the platform moved the app to the background (the foreground clears it)
};

std::string_view awayCauseName(AwayCause cause);

// The window's rule for leaving and returning to the screen, as a plain value so it is tested
// without a window. Nothing here includes SDL; GameWindow turns SDL events into these calls.
class AwayState {
public:
  // On a desktop without a touch screen, losing focus does not pause: the game keeps playing
  // beside the window a parent switched to.
  explicit AwayState(bool touchDevice = false) : touchDevice_(touchDevice) {}

  void set(AwayCause cause, bool on);
  bool away() const { return causes_ != 0; }
  // The cause set most recently (the trace names it with the pause).
  AwayCause latest() const { return latest_; }

private:
  std::uint8_t causes_ = 0;
  AwayCause latest_ = AwayCause::minimised;
  bool touchDevice_;
};

}  // namespace bw
