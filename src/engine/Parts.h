#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vec.h"

// Object parts: plain engine data that game code reads and writes and that the back end draws
// or plays. None of them knows about SDL.
namespace bw {

struct SpriteFrame {
  std::string name;  // name the game chooses it by
  std::string file;  // asset path under assets/sprites/
};

// A sprite with its sprite set. `current` indexes `set`; -1 means the chosen name is not in the
// set, which the back end draws as a visible placeholder.
struct Sprite {
  std::vector<SpriteFrame> set;
  int current = 0;
  Color color;
  int order = 0;          // sorting order: higher is drawn on top
  Vec2 size{1.0f, 1.0f};  // drawn size in world units at scale 1
  bool sliced = false;    // sliced sprites are drawn at `size.x` wide without stretching corners
  // The picture repeats and slides by this much, in picture widths and heights (0..1): a picture
  // shifted by x shows its left part x of its width from the right edge.
  Vec2 textureOffset;

  // Chooses the sprite of that name from the set; returns false (and shows the placeholder) when
  // the set lacks it.
  bool choose(std::string_view name);
  const SpriteFrame* frame() const;
};

struct SpriteAnimation {
  std::vector<std::string> frames;  // sprite names of the owning sprite's set, in order
  float fps = 12.0f;
  bool loop = true;
  bool playing = false;
  double elapsed = 0.0;
  bool playOnStart = false;
};

struct Text {
  std::string text;
  float size = 0.5f;  // glyph height in world units
  Color color{0.1f, 0.1f, 0.15f, 1.0f};
  int order = 0;
};

enum class ColliderDim : unsigned char { D2, D3 };

// Box collider in the object's local space (so it turns and scales with the object).
struct Collider {
  Vec3 center;
  Vec3 size{1.0f, 1.0f, 1.0f};
  bool enabled = true;
  bool trigger = false;
  ColliderDim dim = ColliderDim::D2;
};

struct ButtonBinding {
  std::string step;    // empty: nothing bound
  std::string target;  // object carrying the behaviour; empty: the scene controller
  bool hasArg = false;
  int arg = 0;
};

// A button of the sprite toolkit: while `on`, a tap, a press and a release run their steps.
// Going down it answers with the world's button sound (World::setButtonAnswer) unless
// `ownSound` says its steps already give the child a sound of their own.
struct Button {
  bool on = true;
  bool ownSound = false;
  ButtonBinding tap;
  ButtonBinding press;
  ButtonBinding release;
};

struct AudioSource {
  std::string clip;  // asset path under assets/sounds/
  float volume = 1.0f;
  bool loop = false;
  bool playOnStart = false;
  float clipLength = 0.0f;  // seconds, read from the clip's file
  bool playing = false;
  double playedFor = 0.0;       // seconds since the last play
  std::uint32_t playCount = 0;  // bumped on every play so the back end restarts the channel

  bool isPlaying() const { return playing; }
  // From the beginning, also when it plays already.
  void play() {
    playing = true;
    playedFor = 0.0;
    ++playCount;
  }
  // Game time passes while it plays; a clip that does not loop ends with its length.
  void advance(double dt) {
    if (!playing) return;
    playedFor += dt;
    if (!loop && playedFor >= clipLength) playing = false;
  }
};

struct ParticleSettings {
  bool burst = true;  // one burst of `count`, or `rate` particles per second
  int count = 30;
  float rate = 20.0f;
  float duration = 1.0f;  // seconds the emitter runs per play
  bool loop = false;
  float lifetime = 1.0f;
  float speed = 3.0f;
  float spread = 360.0f;    // degrees around `direction`
  float direction = 90.0f;  // degrees, 90 = up
  float gravity = 0.0f;     // world units per second squared, downwards
  Color startColor{1.0f, 0.9f, 0.3f, 1.0f};
  Color endColor{1.0f, 0.4f, 0.1f, 0.0f};
  float startSize = 0.25f;
  float endSize = 0.05f;
};

// One live particle, in world units (particles do not follow the emitter once born).
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float z = 0.0f;
  float age = 0.0f;  // seconds since birth
};

struct ParticleEffect {
  ParticleSettings settings;
  int order = 0;
  bool playing = false;  // emitting or particles still alive
  double elapsed = 0.0;  // seconds since play
  std::uint32_t playCount = 0;
  bool playOnStart = false;

  // Simulation state, kept by ParticleSystem (engine/ParticleSystem.h).
  std::vector<Particle> live;  // oldest first; reserved on play to the most that can be alive
  std::uint64_t emitted = 0;   // particles (rate) or bursts (burst) emitted since play
  bool emitting = false;
  bool fresh = false;  // played this frame: its first step does not age it

  bool isPlaying() const { return playing; }
};

struct Camera {
  float halfHeight = 5.0f;  // orthographic half-height in world units
  Color background{0.55f, 0.8f, 0.95f, 1.0f};
};

}  // namespace bw
