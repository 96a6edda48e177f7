#include "app/run/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>
#endif

namespace bw {

#ifdef __EMSCRIPTEN__
namespace {

FrameStep loopStep = nullptr;

void browserFrame(void* context) {
  if (!loopStep(context)) emscripten_cancel_main_loop();
}

}  // namespace

void runFrameLoop(FrameStep step, void* context) {
  loopStep = step;
  // The callers' stack frames hold the game and must outlive this call, but leaving it unwinds
  // to the browser, and the exception glue on the way hands their stack space back. So once
  // the unwinding is over (before any event or frame runs) the stack pointer goes back below
  // them, here; every later call into the game starts from there.
  EM_ASM({ Promise.resolve().then(function() { stackRestore($0); }); },
         emscripten_stack_get_current());
  // 0 frames per second: one step per animation frame; true: the caller never continues.
  emscripten_set_main_loop_arg(browserFrame, context, 0, true);
}
#else
void runFrameLoop(FrameStep step, void* context) {
  while (step(context)) {
  }
}
#endif

}  // namespace bw
