#pragma once

#include <cmath>
#include <string_view>
#include <vector>

namespace bw {

// How much area an SVG has the rasteriser fill, as a multiple of its view: the rasteriser
// passes over each shape's bounding box, so 400 shapes the size of the picture cost 400 times
// one picture, whatever their count of path commands.
//
// Fed the start and end tags in document order (SvgDrawCount's pass over the text). Each drawn
// shape (rect, circle, ellipse, line, polyline, polygon, path; none inside <defs>) counts its
// bounding box after the transforms of its groups and its own, clipped to the view (the root's
// viewBox, else its width and height, else the union of the shapes): once for its fill unless
// `fill` is none, and once more, grown by half the stroke width, for its stroke unless `stroke`
// is none or absent (both inherited from the groups, as presentation attributes or in `style`).
class SvgCoverage {
public:
  SvgCoverage();
  // A start tag: `name` its element name, `tag` its text after the '<'.
  void start(std::string_view name, std::string_view tag);
  // An end tag, or the end of a start tag closed by "/>".
  void end(std::string_view name);
  // The summed clipped box areas over the view's area (0 for a drawing with nothing in view).
  double coverage() const;

  struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
  };
  struct Box {
    double x0, y0, x1, y1;
  };

private:
  struct State {
    Affine m;
    bool fill = true;
    bool stroke = false;
    double strokeWidth = 1.0;
    bool unknownStyle = false;  // a class, with a style sheet in the file
  };
  void view(std::string_view tag);
  void apply(std::string_view tag, State& s) const;
  double viewDiagonal() const;
  void shape(std::string_view name, std::string_view tag, const State& s);
  void count(const Box& local, const State& s);

  // The rasteriser's group state: a <g> pushes a copy, its end tag pops (the first stays).
  std::vector<State> open_;
  bool inDefs_ = false;  // between <defs> and </defs>, where nothing is drawn
  bool styled_ = false;  // a <style> sheet has come
  bool haveView_ = false;
  Box view_{0, 0, 0, 0};
  Box union_{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};  // of the passes, for a view-less drawing
  double sum_ = 0.0;                                     // the passes' areas, clipped to the view
  std::size_t passes_ = 0;
};

// The transform a `transform` attribute gives (matrix, translate, scale, rotate, skewX, skewY,
// applied in the order written); an unknown function is left out.
SvgCoverage::Affine parseSvgTransform(std::string_view text);

}  // namespace bw
