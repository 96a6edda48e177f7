#pragma once

#include <cstddef>

namespace bw {

// What one scene file may ask for. The biggest shipped scene holds 61 objects, nests children
// 4 deep and its YAML 11 deep, and reads about 950 values; every limit stands far above that and
// far below what would stall start-up or exhaust the stack or memory. docs/scene-files.md lists
// them.
namespace scene_limits {

// Nesting of YAML collections in the text, checked before the YAML parser sees it.
inline constexpr int kMaxTextNesting = 64;
// Nesting of objects through `children`.
inline constexpr int kMaxObjectDepth = 16;
// Objects one file creates, counted after aliases are expanded.
inline constexpr std::size_t kMaxObjects = 4096;
// Values (numbers, strings, list items) read from one file, after aliases are expanded.
inline constexpr std::size_t kMaxValues = 200000;

// Magnitudes of numbers, so transforms through kMaxObjectDepth levels stay finite.
inline constexpr float kMaxNumber = 1.0e6f;       // any number not listed below
inline constexpr float kMaxCoordinate = 1.0e4f;   // positions, centres, points, tween targets
inline constexpr float kMaxScale = 100.0f;        // each axis of an object's scale
inline constexpr float kMaxSize = 1000.0f;        // sprite, collider and text sizes
inline constexpr float kMaxHalfHeight = 1000.0f;  // a camera's half height (above 0)
inline constexpr float kMaxSeconds = 3600.0f;     // times, delays, lifetimes, durations
inline constexpr float kMaxSpeed = 1000.0f;       // tween and particle speeds
inline constexpr float kMaxFps = 1000.0f;         // sprite animation frames a second

// Particle effects (ParticleSystem caps what is alive and born per frame on top of these).
inline constexpr int kMaxParticleCount = 4096;        // particles a burst emits
inline constexpr float kMaxParticleRate = 1000.0f;    // particles a second
inline constexpr float kMinParticleDuration = 0.01f;  // seconds a run lasts
inline constexpr float kMaxParticleLifetime = 60.0f;  // seconds
inline constexpr float kMaxParticleSize = 100.0f;
inline constexpr float kMaxGravity = 1000.0f;
inline constexpr float kMaxAngle = 3600.0f;  // direction and spread, degrees

}  // namespace scene_limits
}  // namespace bw
