#pragma once

#include <optional>

#include "app/InputDriver.h"
#include "app/Runner.h"
#include "engine/World.h"

namespace bw {

class BackendWindow;

// Boots `scene` and runs the world in the window, one frame per display refresh with the real
// elapsed time as the frame's delta (at most 0.1 s), until the run ends:
//   - the window is closed, or the game quits;
//   - with --seconds S: once the next frame's game time would not be below S;
//   - otherwise, with an input script: one frame after the script is finished, as headless
//     (the script's waits count frames of the nominal 1/fps s); a script not finished after
//     kScriptLimitSeconds of game time fails the run;
//   - otherwise the window stays until it is closed.
// While the world is away (minimised, hidden, in the background) no frame runs and nothing is
// drawn, and the real time spent away is not counted in the next frame's delta.
// `driver`, if any, must have been made on `world` before this call. In a browser the frames are
// the page's animation frames and the call does not return (see app/FrameLoop.h).
RunResult runWindowed(World& world, BackendWindow& window, int scene, std::optional<double> seconds,
                      InputDriver* driver, const RunStops* stops = nullptr);

}  // namespace bw
