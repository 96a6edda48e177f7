#pragma once

// How the window hands freed memory back to the system. A window's big blocks (decoded
// pictures, the graphics driver's textures) come and go at scene loads; the C library's
// allocator would otherwise keep what they leave as its own, so the window would hold the most
// it ever needed. No-ops where the allocator offers no such control.
namespace bw {

// From now on blocks of a quarter megabyte and more are mapped on their own and returned as
// soon as they are freed (instead of the allocator raising that bound after the first big one).
void returnBigBlocksWhenFreed();

// Hands the free pages within the allocator's heap back to the system (after a scene load).
void releaseFreeMemory();

}  // namespace bw
