#pragma once

namespace bw {

// Calls `step(context)` once per frame until it returns false. On a desktop that is a plain
// loop (the window's vsync or frame limit paces it) and it returns when the step says so. In a
// browser the page's animation frames drive it instead: the call never returns (the caller's
// stack stays as it is for the steps to use) and the loop just stops when the step says so.
using FrameStep = bool (*)(void* context);
void runFrameLoop(FrameStep step, void* context);

}  // namespace bw
