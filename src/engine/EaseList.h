#pragma once

// The one list of ease curves, in the order of their stored numbers (0 to 32). It generates the
// enumerator, the name table and the names accepted in scene files.
#define BW_EASE_LIST(X) \
  X(easeInQuad)         \
  X(easeOutQuad)        \
  X(easeInOutQuad)      \
  X(easeInCubic)        \
  X(easeOutCubic)       \
  X(easeInOutCubic)     \
  X(easeInQuart)        \
  X(easeOutQuart)       \
  X(easeInOutQuart)     \
  X(easeInQuint)        \
  X(easeOutQuint)       \
  X(easeInOutQuint)     \
  X(easeInSine)         \
  X(easeOutSine)        \
  X(easeInOutSine)      \
  X(easeInExpo)         \
  X(easeOutExpo)        \
  X(easeInOutExpo)      \
  X(easeInCirc)         \
  X(easeOutCirc)        \
  X(easeInOutCirc)      \
  X(linear)             \
  X(spring)             \
  X(easeInBounce)       \
  X(easeOutBounce)      \
  X(easeInOutBounce)    \
  X(easeInBack)         \
  X(easeOutBack)        \
  X(easeInOutBack)      \
  X(easeInElastic)      \
  X(easeOutElastic)     \
  X(easeInOutElastic)   \
  X(punch)
