/*
 * Keeps each cause in its own bit, so overlapping causes can be set and cleared in any order.
 */
#include "platform/AwayState.h"

namespace bw {

std::string_view awayCauseName(AwayCause cause) {
  switch (cause) {
    case AwayCause::minimised:
      return "minimised";
    case AwayCause::hidden:
      return "hidden";
    case AwayCause::focus:
      return "focus";
    case AwayCause::background:
      return "background";
  }
  return "?";
}

void AwayState::set(AwayCause cause, bool on) {
  if (cause == AwayCause::focus && !touchDevice_) return;
  // The enum value is the bit's position: background, the fourth, gives 1u << 3 = 8.
  const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(cause));
  if (on) {
    causes_ = static_cast<std::uint8_t>(causes_ | bit);
    latest_ = cause;
  } else {
    causes_ = static_cast<std::uint8_t>(causes_ & ~bit);
  }
}

}  // namespace bw
