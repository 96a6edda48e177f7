#pragma once

#include <optional>

#include "app/run/Runner.h"
#include "app/script/InputDriver.h"
#include "engine/World.h"

namespace bw {

class BackendWindow;

// Boots `scene` and runs the world in the window until the run ends. Each displayed frame runs
// the game steps of kStepSeconds (app/run/StepPacer.h) that the real time since the previous one
// asks for, at most kMaxStepsPerFrame, each with the input events that arrived in its time, then
// draws once. The first step runs at game time 0. The run ends, as headless at the default step:
//   - the window is closed, or the game quits;
//   - with --seconds S: once the next step's game time would not be below S;
//   - otherwise, with an input script: one step after the script is finished (the script's waits
//     count steps); a script not finished after kScriptLimitSeconds of game time fails the run;
//   - otherwise the window stays until it is closed.
// While the world is away (minimised, hidden, in the background) no step runs and nothing is
// drawn, and the real time spent away is not counted.
// `driver`, if any, must have been made on `world` with the step kStepSeconds before this call.
// In a browser the frames are the page's animation frames and the call does not return (see
// app/run/FrameLoop.h).
RunResult runWindowed(World& world, BackendWindow& window, int scene, std::optional<double> seconds,
                      InputDriver* driver, const RunStops* stops = nullptr);

}  // namespace bw
