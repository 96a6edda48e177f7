// What an SVG would draw, counted from its text.
#include "platform/SvgDrawCount.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(SvgDrawCount, CountsElementsPathSegmentsAndStops) {
  struct Case {
    const char* what;
    std::string text;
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
    const SvgDrawCount n = countSvgDrawing(c.text);
    EXPECT_EQ(n.elements, c.elements);
    EXPECT_EQ(n.pathSegments, c.segments);
    EXPECT_EQ(n.gradientStops, c.stops);
  }
}

}  // namespace
}  // namespace bw
