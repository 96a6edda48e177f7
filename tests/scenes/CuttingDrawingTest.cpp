// The cutting scene as drawn: every scrap piece that lands is seen standing in the tub, drawn
// between the tub's back and its front wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "app/run/DirectoryAssets.h"
#include "platform/OffscreenCanvas.h"
#include "platform/SceneRenderer.h"
#include "support/GameHarness.h"

namespace bw {
namespace {

using Pixel = OffscreenCanvas::Pixel;

class CuttingDrawingTest : public test::GameHarness {
protected:
  void SetUp() override {
    GameHarness::SetUp();
    boot(2);
    canvas = std::make_unique<OffscreenCanvas>(world.screenWidth(), world.screenHeight());
    ASSERT_TRUE(canvas->ok()) << canvas->error();
    renderer = std::make_unique<SceneRenderer>(canvas->renderer(), assets);
  }

  // The picture as it stands, optionally with one object (and what hangs under it) left out.
  std::vector<Pixel> picture(GameObject* without = nullptr) {
    if (without) without->setActive(false);
    renderer->draw(world, {});
    if (without) without->setActive(true);
    std::vector<Pixel> pixels;
    pixels.reserve(static_cast<std::size_t>(canvas->width() * canvas->height()));
    for (int y = 0; y < canvas->height(); ++y) {
      for (int x = 0; x < canvas->width(); ++x)
        pixels.push_back(canvas->pixel(x, y));
    }
    return pixels;
  }

  static bool differs(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
  }

  DirectoryAssets assets{BW_SOURCE_ASSETS};
  std::unique_ptr<OffscreenCanvas> canvas;
  std::unique_ptr<SceneRenderer> renderer;
};

// For each piece, once it has settled in the tub: where the piece is drawn (the picture without
// it differs), some of it shows in the tub's opening, and some of it is hidden by the front
// wall (left out, the wall uncovers the piece there; in place, the piece changes nothing there).
TEST_F(CuttingDrawingTest, EachLandedPieceShowsInTheOpeningWithTheFrontWallOverItsLowerPart) {
  const std::array<const char*, 5> pieces{"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"};
  for (const char* name : pieces) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
    frames(12);
    drag(name, -3.3f, 0.3f, 0.8);
    ASSERT_TRUE(runUntilStep("scene2.MakeChild"));
    GameObject& piece = object(name);
    GameObject& front = object("bfFront");
    ASSERT_EQ(piece.parent()->name(), "bf");

    const std::vector<Pixel> all = picture();
    const std::vector<Pixel> noPiece = picture(&piece);
    const std::vector<Pixel> noFront = picture(&front);
    front.setActive(false);
    const std::vector<Pixel> neither = picture(&piece);
    front.setActive(true);

    int seen = 0;     // the piece shows in the finished picture
    int covered = 0;  // the piece is drawn there, and the front wall hides it
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (differs(all[i], noPiece[i])) ++seen;
      if (differs(noFront[i], neither[i]) && !differs(all[i], noPiece[i])) ++covered;
    }
    // At 72 pixels a unit the smallest piece in the tub (0.88 x 0.39) covers about 1800 pixels.
    EXPECT_GT(seen, 150) << "the piece is not seen in the tub";
    EXPECT_GT(covered, 150) << "the front wall is not drawn over the piece";
  }
}

// A piece dropped anywhere on the tub as drawn lands: across the height of the landing area, the
// tub's picture reaches no further left or right than the area (give or take its outline), and
// it fills most of the area's width.
TEST_F(CuttingDrawingTest, TheTubAsDrawnLiesWithinTheAreaAPieceLandsIn) {
  ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
  frames(1);  // the tool starts and publishes its area
  ASSERT_EQ(world.debugAreas().size(), 1u);
  const DebugArea area = world.debugAreas().front();

  const std::vector<Pixel> all = picture();
  const std::vector<Pixel> noTub = picture(&object("bf"));
  float left = 1e9f, right = -1e9f;
  for (int y = 0; y < canvas->height(); ++y) {
    for (int x = 0; x < canvas->width(); ++x) {
      const std::size_t i = static_cast<std::size_t>(y * canvas->width() + x);
      if (!differs(all[i], noTub[i])) continue;
      const Vec3 w =
          world.screenToWorld(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0.0f);
      if (w.y <= area.y0 || w.y >= area.y1) continue;
      left = std::min(left, w.x);
      right = std::max(right, w.x);
    }
  }
  constexpr float kOutline = 0.08f;
  EXPECT_GT(left, area.x0 - kOutline);
  EXPECT_LT(right, area.x1 + kOutline);
  EXPECT_GT(right - left, 0.8f * (area.x1 - area.x0));
}

}  // namespace
}  // namespace bw
