// One frame drawn with the software renderer at 1280x720: a busy scene of 150 sprites from five
// SVGs (some turned, flipped or stretched), a few texts and three particle effects playing.
// BM_DrawBusyFrame draws the scene as it stands (a workshop scene between moves);
// BM_DrawBusyFrameEverythingTurning turns every sprite a little each frame, so nothing drawn
// the frame before can be reused: the worst case of the software path.
// BM_RasteriseWorstAcceptedSvg rasterises the costliest SVG the picture limits accept.
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/run/DirectoryAssets.h"
#include "engine/AssetLimits.h"
#include "engine/World.h"
#include "platform/OffscreenCanvas.h"
#include "platform/SceneRenderer.h"
#include "platform/SvgDrawCount.h"
#include "support/CodeScene.h"

namespace {

namespace fs = std::filesystem;

// The position in this array is the number in the file name: entry 0 becomes art0.svg and sprite i
// takes art(i % 5). That 5 is written out at the sprite, so a sixth drawing would be saved but not
// shown until the modulus changes too.
constexpr std::array<const char*, 5> kSvgs = {
    // wheel
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<circle cx='50' cy='50' r='48' fill='#333'/><circle cx='50' cy='50' r='28' fill='#bbb'/>"
    "<circle cx='50' cy='50' r='8' fill='#555'/></svg>",
    // panel with a gradient
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='120'><defs>"
    "<linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#ffd23f'/>"
    "<stop offset='1' stop-color='#f08a00'/></linearGradient></defs>"
    "<rect x='4' y='4' width='192' height='112' rx='18' fill='url(#g)' stroke='#7a4a00' "
    "stroke-width='6'/></svg>",
    // star
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<path d='M50 4 L62 38 L98 38 L69 60 L80 95 L50 74 L20 95 L31 60 L2 38 L38 38 Z' "
    "fill='#ffcc00' stroke='#aa6600' stroke-width='3'/></svg>",
    // spanner
    "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='160'>"
    "<rect x='22' y='40' width='16' height='116' rx='8' fill='#8899aa'/>"
    "<circle cx='30' cy='30' r='26' fill='#8899aa'/><rect x='22' y='0' width='16' height='30' "
    "fill='#fff'/></svg>",
    // window
    "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='100'>"
    "<rect width='120' height='100' rx='10' fill='#2a6fdb'/>"
    "<rect x='10' y='10' width='100' height='80' rx='6' fill='#bfe3ff' opacity='0.8'/></svg>",
};

// Builds the scene from temporary SVG files, lets it run to a settled state, then times drawing
// alone. The world is not stepped inside the timed loop, so with `turning` false each iteration
// draws the same state.
void drawBusyFrame(benchmark::State& state, bool turning) {
  // The process id keeps two benchmark programs running at once out of each other's files. Calls
  // within one process share the path, which works because each call writes the files again and
  // removes them at its end.
  const fs::path root = fs::temp_directory_path() / ("bw_drawbench_" + std::to_string(::getpid()));
  fs::create_directories(root / "sprites");
  // The temporary stream closes at the end of the statement, so each file is complete before a
  // sprite asks for it.
  for (std::size_t i = 0; i < kSvgs.size(); ++i)
    std::ofstream(root / "sprites" / ("art" + std::to_string(i) + ".svg")) << kSvgs[i];
  bw::DirectoryAssets assets(root.string());

  bw::test::CodeScenes scenes;
  scenes.add(0, [](bw::World& w) {
    bw::GameObject& cam = w.createObject("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.camera.emplace();
    for (int i = 0; i < 150; ++i) {
      bw::GameObject& o = w.createObject("sprite-" + std::to_string(i));
      // Fifteen columns by ten rows: i = 0 stands at (-8, -4.3) and i = 149, column 14 of row 9,
      // at (8.1, 4.25).
      o.setLocalPosition({static_cast<float>(i % 15) * 1.15f - 8.0f,
                          static_cast<float>(i / 15) * 0.95f - 4.3f, 0.0f});
      // The product is taken before the remainder, which scatters the angles: i = 25 gives 425 %
      // 360 = 65 degrees.
      if (i % 4 == 1) o.setLocalEuler({0, 0, static_cast<float>(i * 17 % 360)});
      if (i % 7 == 2) o.setLocalScale({-1.0f, 1.0f, 1.0f});
      // Where both scale rules match, this later one replaces the flip: sprite 30 (30 % 7 = 2, 30
      // % 9 = 3) is stretched but not mirrored.
      if (i % 9 == 3) o.setLocalScale({1.4f, 0.8f, 1.0f});
      o.sprite.emplace();
      o.sprite->set.push_back({"art", "art" + std::to_string(i % 5) + ".svg"});
      o.sprite->size = {1.3f, 1.1f};
      o.sprite->order = i % 6;
      // Only the gradient panels (art1) get here, and every second one is sliced: 1, 11 and 21
      // are, 6 and 16 are not.
      if (i % 5 == 1) o.sprite->sliced = i % 10 == 1;
      if (i % 8 == 0) o.sprite->color = {1.0f, 0.8f, 0.8f, 0.85f};
    }
    for (int i = 0; i < 4; ++i) {
      bw::GameObject& t = w.createObject("label-" + std::to_string(i));
      t.setLocalPosition({-6.0f + static_cast<float>(i) * 4.0f, 4.4f, 0.0f});
      t.text.emplace();
      t.text->text = i % 2 ? "Well done!" : "Tap the wheel";
      t.text->size = 0.6f;
      t.text->order = 20;
    }
    for (int i = 0; i < 3; ++i) {
      bw::GameObject& p = w.createObject("sparks-" + std::to_string(i));
      p.setLocalPosition({-5.0f + static_cast<float>(i) * 5.0f, -1.0f, 0.0f});
      p.particles.emplace();
      p.particles->settings = {.burst = false, .rate = 40.0f, .loop = true, .lifetime = 1.2f};
      p.particles->order = 30;
    }
  });
  bw::World world;
  world.setSceneProvider(&scenes);
  world.boot(0);
  // The objects exist only once boot has built scene 0, and the result of find is dereferenced
  // unchecked, so these names must match those given above.
  for (int i = 0; i < 3; ++i)
    world.playParticles(*world.find("sparks-" + std::to_string(i)));
  // 90 steps make 1.5 s of game time, longer than the 1.2 s particle lifetime, so the effects are
  // past their initial build-up when drawn.
  for (int i = 0; i < 90; ++i)
    world.runFrame(1.0 / 60.0);

  bw::OffscreenCanvas canvas(1280, 720);
  bw::SceneRenderer renderer(canvas.renderer(), assets);
  renderer.draw(world, {});  // rasterises the SVGs and the texts once
  // Counted once, since no frame is simulated after this point.
  std::size_t particles = 0;
  for (const auto& o : world.objects())
    particles += o->particles ? o->particles->live.size() : 0;
  float angle = 0.0f;
  for (auto _ : state) {
    if (turning) {
      angle += 0.5f;
      // Every sprite gets the same absolute angle, so the first pass overwrites the individual
      // turns set in the scene. These calls fall within the measured time.
      for (const auto& o : world.objects()) {
        if (o->sprite) o->setLocalEuler({0, 0, angle});
      }
    }
    renderer.draw(world, {});
    benchmark::ClobberMemory();
  }
  state.counters["particles"] = static_cast<double>(particles);
  // Saved after the timed loop, so it shows the last frame drawn and adds nothing to the result.
  if (const char* out = std::getenv("BW_DRAWBENCH_PNG")) {
    std::string error;
    canvas.savePng(out, error);
  }
  fs::remove_all(root);
}
void BM_DrawBusyFrame(benchmark::State& state) {
  drawBusyFrame(state, false);
}
BENCHMARK(BM_DrawBusyFrame)->Unit(benchmark::kMillisecond);

void BM_DrawBusyFrameEverythingTurning(benchmark::State& state) {
  drawBusyFrame(state, true);
}
BENCHMARK(BM_DrawBusyFrameEverythingTurning)->Unit(benchmark::kMillisecond);

// The dearest sprite the picture limits let through: as many shapes filling the whole picture
// as the coverage limit allows, in the menu bus's box, rasterised afresh each time at the width
// the menu draws the bus in a 1280 x 720 window (398 px) and at 3840 x 2160 (1194 px): the
// frame freeze such a sprite costs when it is first drawn.
void BM_RasteriseWorstAcceptedSvg(benchmark::State& state) {
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 420 224'>";
  for (int i = 0; i < static_cast<int>(bw::kMaxSvgCoverage); ++i)
    svg += "<rect width='420' height='224' fill='#8d6e63'/>";
  svg += "</svg>";
  if (auto refused = bw::overDrawLimit(svg)) {
    state.SkipWithError(refused->c_str());
    return;
  }
  const int width = static_cast<int>(state.range(0));
  for (auto _ : state) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    if (s == nullptr) {
      state.SkipWithError("the SVG did not rasterise");
      return;
    }
    benchmark::DoNotOptimize(s->pixels);
    SDL_FreeSurface(s);
  }
  state.counters["coverage"] = bw::countSvgDrawing(svg).coverage;
}
BENCHMARK(BM_RasteriseWorstAcceptedSvg)->Arg(398)->Arg(1194)->Unit(benchmark::kMillisecond);

}  // namespace
