#pragma once

#include "engine/Behaviour.h"

namespace bw {

// Holds a time of minutes, seconds and milliseconds that the scene content may set. Nothing
// reads it and it does nothing.
class TimeHandler : public Script<TimeHandler> {
public:
  static constexpr std::string_view kClassName = "TimeHandler";
  static const FieldTable<TimeHandler>& fieldTable();
  bool wantsUpdate() const override { return false; }

  float f_Seconds = 50.0f;
  float f_Munites = 0.0f;
  float f_Miliseconds = 0.0f;
};

}  // namespace bw
