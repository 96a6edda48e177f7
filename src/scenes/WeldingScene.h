#pragma once

#include <span>
#include <string_view>

#include "core/SceneEnding.h"

namespace bw {

// The round's times, in seconds; the scenes' tests read them too.
struct WeldRoundTimes {
  static constexpr float kWelderMove = 1.0f;  // each of the welder's moves: in, home, out
  static constexpr float kSparks = 3.0f;      // each weld's sparks and noise
};

// One row per weld: the praise it earns, the step that follows the sparks, and the step
// that opens the next weld once the welder is home (none after the last).
struct WeldRow {
  std::string_view praise;
  std::string_view afterSparks;
  std::string_view next;
};

// Where a scene's welder waits between welds, where it leaves to, the praise particles and the
// welds in order.
struct WeldRound {
  float homeX;
  float homeY;
  float outY;
  std::string_view spiral;
  std::span<const WeldRow> rows;
};

// The welding round that the panel and engine scenes share: the welder comes to its place, each
// weld N opens ("welderDragN": the arrow, the scene's welder tool, the work spot), sparks for
// WeldRoundTimes::kSparks ("sparkN") and ends with praise as the welder goes home ("welderBackN"),
// and after the last the welder leaves ("welderOut") for the shared ending.
class WeldingScene : public SceneEnding {
public:
  void welderIn();
  template <int N>
  void welderDrag() {
    openWeld(N);
  }
  template <int N>
  void spark() {
    sparkAt(N);
  }
  template <int N>
  void welderBack() {
    finishWeld(N);
  }
  void welderOut();

protected:
  virtual const WeldRound& weldRound() const = 0;
  // Attaches the scene's own welder tool to "welder".
  virtual void attachWelderTool() = 0;

  // The names the round looks up, for a scene's content check.
  static void addWeldNames(const WeldRound& round, std::vector<std::string_view>& names);

private:
  void openWeld(int n);
  void sparkAt(int n);
  void finishWeld(int n);
  // The praise sound, the round's particles, and the end of the sparks and their noise.
  void praise(std::string_view sound);
};

}  // namespace bw
