// What an SVG would draw, counted from its text.
#include "platform/SvgDrawCount.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// The root svg counts as an element too, so a single rectangle gives 2. Elements inside defs count
// as well: the stops case has svg, defs, linearGradient and two stops, which makes 5 elements, and
// the two stops are counted again on their own.
TEST(SvgDrawCount, CountsElementsPathSegmentsAndStops) {
  struct Case {
    const char* what;
    // The text need not be complete. The cut file ends inside its path data, yet the svg, the path
    // and both commands count, even the L with one of its two numbers.
    std::string text;
    // A command's numbers are shared out by how many it takes. "M.5.5-1-1" reads as .5 .5 -1 -1,
    // two pairs and so two segments; the C after it has twelve numbers at six a curve, two more,
    // which gives 4. An incomplete group counts as a whole one: the polyline's three numbers make
    // 2 points, and with the polygon's 4 that gives 6.
    std::uint32_t elements, segments, stops;
  } cases[] = {
      {"a rectangle", "<svg><rect width='1' height='1'/></svg>", 2, 0, 0},
      {"declarations, end tags and comments are not drawn",
       "<?xml version='1.0'?><!DOCTYPE svg><svg><!-- <rect/><rect/> --></svg>", 1, 0, 0},
      {"a '>' inside a value ends no tag", "<svg><g id='a>b'><rect/></g></svg>", 3, 0, 0},
      {"one segment a command", "<svg><path d='M0 0L1 1H2V3Z'/></svg>", 2, 5, 0},
      {"a command's numbers given again repeat it", "<svg><path d='M0 0 1 1 2 2l1 1 2 2'/></svg>",
       2, 5, 0},
      {"numbers run together", "<svg><path d='M.5.5-1-1C1 2 3 4 5 6 7 8 9 10 11 12'/></svg>", 2, 4,
       0},
      {"exponents are one number", "<svg><path d='M1e2 1e-2L1E+2 3'/></svg>", 2, 2, 0},
      {"polygon points", "<svg><polygon points='0,0 1,0 1,1 0,1'/><polyline points='0 0 1'/></svg>",
       3, 6, 0},
      {"stops", "<svg><defs><linearGradient><stop/><stop/></linearGradient></defs></svg>", 5, 0, 2},
      {"a cut file", "<svg><path d='M0 0 L1", 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One call gives all three counts, so each text is checked for what it must not count as well
    // as for what it must.
    const SvgDrawCount n = countSvgDrawing(c.text);
    EXPECT_EQ(n.elements, c.elements);
    EXPECT_EQ(n.pathSegments, c.segments);
    EXPECT_EQ(n.gradientStops, c.stops);
  }
}

// The area an SVG fills, in views: each shape's box after its transforms, clipped to the view,
// for its fill and for its stroke.
TEST(SvgDrawCount, CoverageSumsEachShapesBoxAfterItsTransformsClippedToTheView) {
  // Wraps a body in a view of 100 by 100, or 10000 square units, so a box of w by h covers w * h /
  // 10000: 50 by 50 gives 0.25.
  const auto in100 = [](const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + body + "</svg>";
  };
  const std::string square = "<rect width='10' height='10'/>";  // 0.01 of the view
  // A stroke reaches half its width beyond the shape. The 50 by 50 rectangle at the origin with a
  // stroke of 10 spans -5 to 55, and clipping leaves 0 to 55, so the stroke pass gives 0.55 * 0.55
  // = 0.3025. With a fill as well, its 0.25 is added and the sum is 0.5525.
  struct Case {
    const char* what;
    // Boxes count, not exact areas. The square turned by 45 degrees has bounds of 14.14 by 14.14,
    // or 200 of the view's 1600, though its own area stays 100. The triangle counts as its 50 by
    // 20 box, 0.1. The curve counts up to its control points at y = 100, though it only reaches
    // 75.
    std::string text;
    // A sum over passes, so it can exceed 1: the style sheet case is one whole view plus the 0.01
    // of the rectangle's box. The arc cases have a view of 100 by 200, where a half circle of
    // radius 50 has a box of 100 by 50, 5000 of 20000 or 0.25, whichever side it bends to.
    double coverage;
  } cases[] = {
      {"nothing drawn", in100(""), 0.0},
      {"a rectangle filling the view", in100("<rect width='100' height='100'/>"), 1.0},
      {"a view away from the origin",
       "<svg viewBox='-50 -50 100 100'><rect x='-50' y='-50' width='50' height='100'/></svg>", 0.5},
      {"width and height when there is no viewBox",
       "<svg width='200' height='100'><rect width='100' height='100'/></svg>", 0.5},
      {"lengths in per cent of the view", in100("<rect width='100%' height='50%'/>"), 0.5},
      {"positions in per cent from the view's corner",
       "<svg viewBox='-1000 -1000 100 100'><rect x='0%' y='50%' width='100%' height='100%'/>"
       "</svg>",
       0.5},
      {"the root's transform",
       "<svg viewBox='0 0 100 100' transform='scale(10)'>" + square + "</svg>", 1.0},
      {"translate", in100("<rect width='10' height='10' transform='translate(20 30)'/>"), 0.01},
      {"translate half out of the view",
       in100("<rect width='100' height='100' "
             "transform='translate(50)'/>"),
       0.5},
      {"scale", in100("<rect width='10' height='10' transform='scale(5)'/>"), 0.25},
      {"scale by x and y", in100("<rect width='10' height='10' transform='scale(2, 3)'/>"), 0.06},
      {"matrix", in100("<rect width='10' height='10' transform='matrix(2 0 0 2 10 10)'/>"), 0.04},
      {"functions applied in the order written",
       in100("<rect width='10' height='10' transform='translate(10 10) scale(2)'/>"), 0.04},
      {"rotate: the turned box's bounds",
       "<svg viewBox='-20 -20 40 40'><rect x='-5' y='-5' width='10' height='10' "
       "transform='rotate(45)'/></svg>",
       200.0 / 1600.0},
      {"nested groups, each transform on the last",
       in100("<g transform='translate(50 50)'><g transform='scale(2)'>" + square + "</g></g>"),
       0.04},
      {"a group's transform ends with it",
       in100("<g transform='scale(5)'>" + square + "</g>" + square), 0.26},
      {"a closed <g/> leaves the next shape alone", in100("<g transform='scale(5)'/>" + square),
       0.01},
      {"a shape's own transform ends with it",
       in100("<rect width='10' height='10' transform='scale(5)'/>" + square), 0.26},
      {"clipped to the view", in100("<rect x='-1e6' y='-1e6' width='2e6' height='2e6'/>"), 1.0},
      {"outside the view", in100("<rect x='200' y='0' width='10' height='10'/>"), 0.0},
      {"scaled past the view", in100("<rect width='1' height='1' transform='scale(1e30)'/>"), 1.0},
      {"a stroke: its box grown by half its width",
       in100("<rect width='50' height='50' fill='none' stroke='#000' stroke-width='10'/>"),
       0.55 * 0.55},
      {"fill and stroke each a pass",
       in100("<rect width='50' height='50' stroke='#000' stroke-width='10'/>"), 0.25 + 0.55 * 0.55},
      {"fill and stroke from the group",
       in100("<g fill='none' stroke='#000' stroke-width='10'><rect width='50' height='50'/></g>"),
       0.55 * 0.55},
      {"fill and stroke in style",
       in100("<rect width='50' height='50' style='fill: none; stroke: #000; stroke-width: 10'/>"),
       0.55 * 0.55},
      {"stroke none", in100("<rect width='50' height='50' stroke='none'/>"), 0.25},
      {"a circle", in100("<circle cx='50' cy='50' r='25'/>"), 0.25},
      {"an ellipse", in100("<ellipse cx='50' cy='50' rx='50' ry='25'/>"), 0.5},
      {"a polygon", in100("<polygon points='0,0 50,0 50,20'/>"), 0.1},
      {"a path, relative commands after absolute", in100("<path d='M10 10 h40 v40 l-40 0 z'/>"),
       0.16},
      {"a curve within its control points", in100("<path d='M0 0 C0 100 50 100 50 0'/>"), 0.5},
      {"an arc: the half circle it draws",
       "<svg viewBox='0 0 100 200'><path d='M0 100 A50 50 0 0 1 100 100'/></svg>", 0.25},
      {"an arc the other way round: the other half",
       "<svg viewBox='0 0 100 200'><path d='M0 100 A50 50 0 0 0 100 100'/></svg>", 0.25},
      {"an arc with its flags run together",
       "<svg viewBox='0 0 100 200'><path d='M0 100 A50 50 0 01100 100'/></svg>", 0.25},
      {"an arc whose radii cannot reach grows them",
       "<svg viewBox='0 0 100 200'><path d='M0 100 A1 1 0 0 1 100 100'/></svg>", 0.25},
      {"nothing drawn in defs", in100("<defs><rect width='100' height='100'/></defs>" + square),
       0.01},
      {"a shape with a class under a style sheet fills and strokes the view",
       in100("<style>.a{stroke:#000}</style><rect class='a' width='10' height='10'/>"), 1.01},
      {"empty shapes draw nothing", in100("<rect width='0' height='10'/><circle r='0'/>"), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tolerance allows for rounding in the transforms and arcs, and is far below 0.01, the
    // smallest coverage here that is not zero.
    EXPECT_NEAR(countSvgDrawing(c.text).coverage, c.coverage, 1e-6);
  }
}

}  // namespace
}  // namespace bw
