#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace bw {

class AssetSource;
class World;

struct DrawOptions {
  bool debugView = false;  // colliders, object names and open work areas over the scene
  // Shown in the debug view's corner when known: the mean time a frame's work took (events,
  // game, drawing, up to presenting) and the mean time from one frame to the next, in ms.
  double frameWorkMs = 0.0;
  double frameIntervalMs = 0.0;
  // The longest frame's work since the scene began, in ms.
  double frameLongestMs = 0.0;
  // The mean number of game steps a displayed frame ran.
  double stepsPerFrame = 0.0;
};

// Draws the world into an SDL renderer as the window shows it, laid out by layoutScreen for the
// renderer's output size: the scene's picture letterboxed (bars in the camera's background) and
// clipped to its rectangle, and the banner strip, when the world shows one, with its picture.
// The scene: sprites, sliced sprites, sprite animations, text and particle effects of active
// objects in ascending sorting order; equal orders go farther (larger world z) first, then by
// place in World::objects(), then sprite, text, particles of one object (see
// docs/architecture.md, "Drawing"). Then the debug view. Pictures are read once through the
// asset source and kept until clearCache() or a scene change; SVGs are rasterised at about the
// size they are drawn, and on a hardware renderer a PNG is kept at the size it is drawn (never
// above its own), made again when drawn larger for a quarter second.
// A missing or broken file gives one diagnostic line naming it and the object is drawn as a
// visible placeholder. It must go before the SDL renderer it draws with, which it expects to
// have no logical size or scale of its own.
class SceneRenderer {
public:
  // What the pictures in memory take, in bytes: textures (4 bytes a pixel), decoded pictures
  // still held in memory (the software path's, and pictures not drawn yet) and the file bytes
  // kept to make pictures again at other sizes.
  struct PictureMemory {
    std::size_t textureBytes = 0;
    std::size_t pixelBytes = 0;
    std::size_t fileBytes = 0;
    std::size_t total() const { return textureBytes + pixelBytes + fileBytes; }
  };

  SceneRenderer(SDL_Renderer* renderer, AssetSource& assets);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void draw(const World& world, const DrawOptions& options);
  // Drops every cached picture and texture (call when the renderer lost its textures).
  void clearCache();
  // Call on a scene load: drops what the old scene drew, except the pictures (PNGs, the
  // backgrounds above all, and SVG rasters) that the first frame drawn after it uses again, so
  // a picture shared by successive scenes is made once; the others go after that frame. A kept
  // PNG that this scene draws smaller is made again at that size.
  void sceneChanged();
  // Where diagnostic lines go (stderr by default; null for none).
  void setDiagnostics(std::FILE* out);
  // Draws with textured triangles even on SDL's software renderer, as on a hardware one (slow
  // there; lets the hardware path be checked without a display).
  void setTrianglesEverywhere(bool on);
  PictureMemory pictureMemory() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bw
