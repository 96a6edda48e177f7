/*
 * Estimates how much painting an SVG asks for, as a multiple of its view's area, from bounding
 * boxes and without rasterising. The elements are fed through start() and end() in document order:
 * the root sets the view, groups stack inherited paint and transforms, and a shape's tag is turned
 * into a box in its own units. That box then goes through the gathered matrix and is clipped to
 * the view, and its area is added to a running sum, once for the fill and once for the stroke.
 * coverage() divides the sum by the view's area, so it is meaningful once the elements have been
 * fed.
 */
#include "platform/SvgCoverage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/SvgScan.h"

namespace bw {
namespace {

using Affine = SvgCoverage::Affine;
using Box = SvgCoverage::Box;

// As the rasteriser keeps group state: at most this deep, deeper groups share the last.
constexpr std::size_t kMostGroups = 128;

// A point (x, y) maps to (a*x + c*y + e, b*x + d*y + f), and the order of the factors matters.
// With p moving by 10 and q scaling by 2, x = 3 goes to 16; swapped, it goes to 26.
Affine times(const Affine& p, const Affine& q) {  // p after q
  return Affine{p.a * q.a + p.c * q.b, p.b * q.a + p.d * q.b,       p.a * q.c + p.c * q.d,
                p.b * q.c + p.d * q.d, p.a * q.e + p.c * q.f + p.e, p.b * q.e + p.d * q.f + p.f};
}

double radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

// The comma counts as a space, so trimmed() also strips the one between two transform functions,
// as in "translate(1), scale(2)".
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back()))
    s.remove_suffix(1);
  return s;
}

// One transform function's numbers, up to six.
int numbersIn(std::string_view args, std::array<double, 6>& v) {
  int n = 0;
  std::size_t at = 0;
  // Reading stops at six, so a seventh number goes unnoticed and a "matrix" with seven still
  // passes the n == 6 test.
  while (n < 6 && nextSvgNumber(args, at, v[static_cast<std::size_t>(n)], false))
    ++n;
  return n;
}

// Nothing is returned for an unknown name or too few numbers; parseSvgTransform() then leaves that
// function out and goes on with the next.
std::optional<Affine> transformFunction(std::string_view name, std::string_view args) {
  std::array<double, 6> v{};
  const int n = numbersIn(args, v);
  if (name == "matrix" && n == 6) return Affine{v[0], v[1], v[2], v[3], v[4], v[5]};
  if (name == "translate" && n >= 1) return Affine{1, 0, 0, 1, v[0], n > 1 ? v[1] : 0.0};
  // A missing second factor repeats the first, unlike translate, where it is 0: scale(2) doubles
  // both axes.
  if (name == "scale" && n >= 1) return Affine{v[0], 0, 0, n > 1 ? v[1] : v[0], 0, 0};
  if (name == "rotate" && n >= 1) {
    const double c = std::cos(radians(v[0]));
    const double s = std::sin(radians(v[0]));
    const Affine turn{c, s, -s, c, 0, 0};
    if (n < 3) return turn;
    // Brings the centre to the origin, turns, and moves it back: rotate(90, 10, 0) leaves (10, 0)
    // in place and takes (0, 0) to (10, -10).
    return times(Affine{1, 0, 0, 1, v[1], v[2]}, times(turn, Affine{1, 0, 0, 1, -v[1], -v[2]}));
  }
  if (name == "skewX" && n >= 1) return Affine{1, 0, std::tan(radians(v[0])), 1, 0, 0};
  if (name == "skewY" && n >= 1) return Affine{1, std::tan(radians(v[0])), 0, 1, 0, 0};
  return std::nullopt;
}

// A length in user units: a percentage of `reference` (the view's side it goes along) from
// `origin` (the view's corner, for a position), other units as the rasteriser converts them.
double length(std::string_view value, double reference, double origin = 0.0) {
  value = trimmed(value);
  std::size_t at = 0;
  double v = 0.0;
  // Text without a number counts as 0, which the shapes then treat like a missing attribute.
  if (!nextSvgNumber(value, at, v, true)) return 0.0;
  const std::string_view unit = value.substr(at, 2);
  // Only a percentage is offset by `origin`, since a plain number is already a coordinate: 50% of
  // a 200 wide view starting at -100 is 0.
  if (unit.starts_with('%')) return origin + v * reference / 100.0;
  if (unit == "pt") return v * 96.0 / 72.0;
  if (unit == "pc") return v * 16.0;
  if (unit == "mm") return v * 96.0 / 25.4;
  if (unit == "cm") return v * 96.0 / 2.54;
  if (unit == "in") return v * 96.0;
  // Font sizes are not followed: both units are a fixed 16. "px" and unknown units fall through to
  // the bare number below.
  if (unit == "em" || unit == "ex") return v * 16.0;
  return v;
}

// A presentation attribute, or the same property in `style` (which the rasteriser reads too).
struct Property {
  // The two are kept apart because apply() joins them differently: either one can turn paint on, a
  // styled stroke width replaces the attribute's, and two transforms multiply.
  std::optional<std::string_view> attribute;
  std::optional<std::string_view> styled;
};

std::optional<std::string_view> styleProperty(std::string_view style, std::string_view name) {
  while (!style.empty()) {
    const std::size_t semicolon = style.find(';');
    const std::string_view item = style.substr(0, semicolon);
    // The rest is cut off before the item is looked at, so the `continue` below for an item
    // without a colon still moves forward.
    style = semicolon == std::string_view::npos ? std::string_view() : style.substr(semicolon + 1);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) continue;
    // The first declaration of a name wins, and the result is a view into the tag's own text.
    if (trimmed(item.substr(0, colon)) == name) return trimmed(item.substr(colon + 1));
  }
  return std::nullopt;
}

Property property(std::string_view tag, std::string_view name) {
  Property p{svgAttribute(tag, name), std::nullopt};
  if (const auto style = svgAttribute(tag, "style")) p.styled = styleProperty(*style, name);
  return p;
}

// A paint given anywhere that is not "none" counts.
std::optional<bool> painted(const Property& p) {
  // Stays empty when neither place names the paint, which tells apply() to keep the inherited
  // value.
  std::optional<bool> on;
  for (const auto& v : {p.attribute, p.styled}) {
    if (v) on = on.value_or(false) || trimmed(*v) != "none";
  }
  return on;
}

void grow(Box& b, double x, double y) {
  // The argument order matters: with the new value second, std::min and std::max keep the old side
  // when that value is NaN, so a bad coordinate leaves the box as it was.
  b.x0 = std::min(b.x0, x);
  b.y0 = std::min(b.y0, y);
  b.x1 = std::max(b.x1, x);
  b.y1 = std::max(b.y1, y);
}

// Inside out, so the first point given to grow() becomes all four sides.
constexpr Box kEmpty{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};

bool isEmpty(const Box& b) {
  // Written as a negation so that a NaN side counts as empty too. A box of zero height is not
  // empty: a level line must still get its stroke.
  return !(b.x0 <= b.x1 && b.y0 <= b.y1);
}

// The box around the four moved corners, which can be larger than the moved shape: a unit square
// turned by 45 degrees gives a box of area 2.
Box transformed(const Affine& m, const Box& b) {
  Box out = kEmpty;
  for (const double x : {b.x0, b.x1}) {
    for (const double y : {b.y0, b.y1})
      grow(out, m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f);
  }
  return out;
}

double area(const Box& b) {
  if (isEmpty(b)) return 0.0;
  const double a = (b.x1 - b.x0) * (b.y1 - b.y0);
  // Endless width times zero height is NaN; it is taken as endless, which coverage() later
  // replaces by the number of passes.
  return std::isnan(a) ? HUGE_VAL : a;
}

// A box wholly outside the view comes out inside out, and area() gives 0 for it.
Box clipped(const Box& b, const Box& view) {
  return Box{std::max(b.x0, view.x0), std::max(b.y0, view.y0), std::min(b.x1, view.x1),
             std::min(b.y1, view.y1)};
}

// An arc flag: one character, 0 or 1, which may be run together with what follows.
bool nextFlag(std::string_view s, std::size_t& at) {
  while (at < s.size() && isSpace(s[at]))
    ++at;
  // Taking one character lets "0110" be the flags 0 and 1 followed by the number 10. Anything else
  // reads as 0 and is left unread.
  if (at < s.size() && (s[at] == '0' || s[at] == '1')) return s[at++] == '1';
  return false;
}

// Whether angle t lies on the sweep from `from` turning by `sweep` (radians, either way).
bool onSweep(double t, double from, double sweep) {
  const double turn = 2.0 * std::numbers::pi;
  const double along = sweep >= 0.0 ? t - from : from - t;
  // std::fmod keeps the sign of its input, hence the added turn and second fmod. For a sweep of
  // -90 degrees from 0, t = 315 gives -315, then 45, which is within 90.
  return std::fmod(std::fmod(along, turn) + turn, turn) <= std::fabs(sweep);
}

// The angle from vector u to vector v.
double angleBetween(double ux, double uy, double vx, double vy) {
  return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// An arc to q from p, with radii rx, ry turned by phi degrees (as the path writes it): its end
// and the ellipse's leftmost, rightmost, top and bottom points that lie on it. Radii too small
// to reach are grown, as the rasteriser grows them.
void growByArc(Box& b, double px, double py, double rx, double ry, double phi, bool large,
               bool sweep, double qx, double qy) {
  // The end is added before the early return, so an arc that degenerates to a line still counts.
  // The start is already in the box from the command before.
  grow(b, qx, qy);
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0.0 || ry == 0.0 || (px == qx && py == qy)) return;  // a line, or nothing
  const double c = std::cos(radians(phi));
  const double s = std::sin(radians(phi));
  const double hx = (px - qx) / 2.0;
  const double hy = (py - qy) / 2.0;
  // Half the chord, turned into the ellipse's own axes, where the centre can be solved for without
  // the tilt.
  const double x1 = c * hx + s * hy;
  const double y1 = -s * hx + c * hy;
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  // Above 1 the ellipse cannot span the chord. For a chord of 10 and radii of 2, lambda is 25 / 4
  // = 6.25, so the radii grow by 2.5 to 5, just half the chord.
  if (lambda > 1.0) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // Two ellipses pass through both ends, and the flags choose the centre. Radii that only just
  // reach can leave the quotient slightly below zero by rounding, which would make the root NaN.
  const double k = (large != sweep ? 1.0 : -1.0) * std::sqrt(std::max(0.0, num / den));
  const double cx1 = k * rx * y1 / ry;
  const double cy1 = -k * ry * x1 / rx;
  const double cx = c * cx1 - s * cy1 + (px + qx) / 2.0;
  const double cy = s * cx1 + c * cy1 + (py + qy) / 2.0;
  const double from = angleBetween(1.0, 0.0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double turn = angleBetween((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  // The angle found is the shorter way round; the sweep flag fixes the direction, so 90 degrees
  // without sweep becomes -270.
  if (!sweep && turn > 0.0) turn -= 2.0 * std::numbers::pi;
  if (sweep && turn < 0.0) turn += 2.0 * std::numbers::pi;
  const auto point = [&](double t) {
    grow(b, cx + rx * c * std::cos(t) - ry * s * std::sin(t),
         cy + rx * s * std::cos(t) + ry * c * std::sin(t));
  };
  const double tx = std::atan2(-ry * s, rx * c);  // where x is least or most
  const double ty = std::atan2(ry * c, rx * s);   // where y is
  // Each extreme has its opposite half a turn on. "M0 0 A5 5 0 0 1 10 0" has both ends at y = 0,
  // but its top point lies on the sweep and takes the box up to y = -5.
  for (const double t : {tx, tx + std::numbers::pi, ty, ty + std::numbers::pi}) {
    if (onSweep(t, from, turn)) point(t);
  }
}

// The box of every point a path's data names: ends, control points (the implied ones of S and T
// too) and its arcs' reach. A curve lies within its control points.
Box pathBox(std::string_view d) {
  Box b = kEmpty;
  double x = 0, y = 0, startX = 0, startY = 0, controlX = 0, controlY = 0;
  char last = 0;
  std::size_t at = 0;
  char command = 0;
  while (at < d.size()) {
    const char ch = d[at];
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      ++at;  // a letter that is no command (a stray exponent's "e" too) is passed over
      if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(ch) == std::string_view::npos) continue;
      command = ch;
      // Setting bit 0x20 makes an ASCII letter lower case. Closing moves the current point back to
      // the subpath's start, from which a following relative command counts.
      if ((command | 0x20) == 'z') {
        x = startX;
        y = startY;
        last = command;
      }
      continue;
    }
    // No command is waiting for numbers here, so stray characters are stepped over one at a time
    // to keep the loop moving.
    if (isSpace(ch) || command == 0 || (command | 0x20) == 'z') {
      ++at;
      continue;
    }
    const bool relative = command >= 'a';
    const double ox = relative ? x : 0.0;
    const double oy = relative ? y : 0.0;
    const char kind = static_cast<char>(command | 0x20);
    std::array<double, 7> v{};
    const auto read = [&](std::size_t from, std::size_t n) {
      for (std::size_t i = from; i < from + n; ++i) {
        if (!nextSvgNumber(d, at, v[i], true)) return false;
      }
      return true;
    };
    const bool smooth = kind == 't';
    // The control point is mirrored only after a curve of the same family; otherwise it is the
    // current point. After a C with last control (8, 4) and end (10, 0), S starts with (12, -4).
    const bool followsCurve = ((last | 0x20) == 'c' || (last | 0x20) == 's') && kind == 's';
    const bool followsQuad = ((last | 0x20) == 'q' || (last | 0x20) == 't') && kind == 't';
    const double reflectedX = followsCurve || followsQuad ? 2 * x - controlX : x;
    const double reflectedY = followsCurve || followsQuad ? 2 * y - controlY : y;
    bool ok = true;
    switch (kind) {
      case 'm':
      case 'l':
      case 't':
        ok = read(0, 2);
        if (!ok) break;
        if (smooth) {
          grow(b, reflectedX, reflectedY);
          // Kept as the control point so that a following T mirrors this implied one in turn.
          controlX = reflectedX;
          controlY = reflectedY;
        }
        x = ox + v[0];
        y = oy + v[1];
        if (kind == 'm') {
          startX = x;
          startY = y;
          command = relative ? 'l' : 'L';  // further pairs are lines
        }
        break;
      case 'h':
        ok = read(0, 1);
        if (ok) x = ox + v[0];
        break;
      case 'v':
        ok = read(0, 1);
        if (ok) y = oy + v[0];
        break;
      case 'c':
      case 's':
      case 'q': {
        const std::size_t n = kind == 'c' ? 6 : 4;
        ok = read(0, n);
        if (!ok) break;
        if (kind == 's') grow(b, reflectedX, reflectedY);
        // Stops short of the last pair, which is the curve's end and is added after the switch.
        for (std::size_t i = 0; i + 2 < n; i += 2)
          grow(b, ox + v[i], oy + v[i + 1]);
        controlX = ox + v[n - 4];  // the control point next to the end
        controlY = oy + v[n - 3];
        x = ox + v[n - 2];
        y = oy + v[n - 1];
        break;
      }
      case 'a': {
        ok = read(0, 3);
        if (!ok) break;
        // The flags cannot go through the number reader, which would take run-together digits as
        // one number; so the arc is read in three parts.
        const bool large = nextFlag(d, at);
        const bool sweep = nextFlag(d, at);
        ok = read(3, 2);
        if (!ok) break;
        growByArc(b, x, y, v[0], v[1], v[2], large, sweep, ox + v[3], oy + v[4]);
        x = ox + v[3];
        y = oy + v[4];
        break;
      }
      default:
        ++at;
        continue;
    }
    if (!ok) continue;  // a number missing: the next letter starts afresh
    // growByArc() has already added an arc's end.
    if (kind != 'a') grow(b, x, y);
    last = command;
  }
  return b;
}

}  // namespace

Affine parseSvgTransform(std::string_view text) {
  Affine m;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('(', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find(')', open);
    const std::string_view name = trimmed(text.substr(at, open - at));
    // Without a closing bracket the arguments run to the end of the text, and the loop stops after
    // this function.
    const std::string_view args = text.substr(
        open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    // Each new function goes on the right, so the last one written acts on the point first.
    if (const auto f = transformFunction(name, args)) m = times(m, *f);
    if (close == std::string_view::npos) break;
    at = close + 1;
  }
  return m;
}

SvgCoverage::SvgCoverage() {
  // The bottom entry is the root's state. end() never pops it, so front() and back() always have
  // something to refer to.
  open_.push_back(State{});
}

void SvgCoverage::start(std::string_view name, std::string_view tag) {
  if (name == "defs") inDefs_ = true;
  // Noted before the return for defs, because a style sheet often sits inside defs and still
  // applies to shapes outside.
  if (name == "style") styled_ = true;
  if (inDefs_) return;
  if (name == "svg" && !haveView_) {
    // The view must be known before apply(), which needs its diagonal for a stroke width in
    // percent.
    view(tag);
    apply(tag, open_.front());  // the root's paint and transform hold for everything
    return;
  }
  if (name == "g") {
    // The copy carries the parent's paint and matrix into the group. The limit includes the root's
    // entry, so 127 nested groups get a state of their own.
    if (open_.size() < kMostGroups) open_.push_back(open_.back());
    apply(tag, open_.back());
    return;
  }
  if (name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
      name == "polyline" || name == "polygon" || name == "path") {
    // A copy, so the shape's own attributes do not reach its siblings.
    State s = open_.back();
    apply(tag, s);
    shape(name, tag, s);
  }
}

void SvgCoverage::end(std::string_view name) {
  if (name == "defs") inDefs_ = false;
  if (name == "g" && open_.size() > 1) open_.pop_back();
}

void SvgCoverage::view(std::string_view tag) {
  if (const auto box = svgAttribute(tag, "viewBox")) {
    std::array<double, 4> v{};
    std::size_t at = 0;
    int n = 0;
    while (n < 4 && nextSvgNumber(*box, at, v[static_cast<std::size_t>(n)], false))
      ++n;
    if (n == 4 && v[2] > 0.0 && v[3] > 0.0) {
      // The last two numbers are a size, not a corner: "-10 -10 20 20" spans -10 to 10 both ways.
      // A viewBox without four numbers or a positive size falls back to width and height.
      view_ = Box{v[0], v[1], v[0] + v[2], v[1] + v[3]};
      haveView_ = true;
      return;
    }
  }
  const auto w = svgAttribute(tag, "width");
  const auto h = svgAttribute(tag, "height");
  if (w && h) {
    // With a reference of 0 a percentage comes out as 0, so width="100%" gives no view.
    const double width = length(*w, 0.0);
    const double height = length(*h, 0.0);
    if (width > 0.0 && height > 0.0) {
      view_ = Box{0.0, 0.0, width, height};
      haveView_ = true;
    }
  }
}

void SvgCoverage::apply(std::string_view tag, State& s) const {
  if (const auto fill = painted(property(tag, "fill"))) s.fill = *fill;
  if (const auto stroke = painted(property(tag, "stroke"))) s.stroke = *stroke;
  const Property width = property(tag, "stroke-width");
  const double reference = viewDiagonal();
  for (const auto& v : {width.attribute, width.styled}) {
    // The styled value comes second and so replaces the attribute's.
    if (v) s.strokeWidth = std::fabs(length(*v, reference));
  }
  const Property transform = property(tag, "transform");
  for (const auto& v : {transform.attribute, transform.styled}) {
    // The element's matrix goes on the right of the inherited one: a point passes through its own
    // transform first, then its groups'.
    if (v) s.m = times(s.m, parseSvgTransform(*v));
  }
  // A class takes its paint and transform from a <style> sheet, which is not read here: such a
  // shape counts as filling and stroking the whole view.
  if (styled_ && svgAttribute(tag, "class")) s.unknownStyle = true;
}

double SvgCoverage::viewDiagonal() const {
  if (!haveView_) return 0.0;
  const double w = view_.x1 - view_.x0;
  const double h = view_.y1 - view_.y0;
  // SVG's reference for percentages that go along neither side: the side itself for a square,
  // about 35.4 for a view of 30 by 40.
  return std::sqrt((w * w + h * h) / 2.0);
}

void SvgCoverage::shape(std::string_view name, std::string_view tag, const State& s) {
  const double vw = haveView_ ? view_.x1 - view_.x0 : 0.0;
  const double vh = haveView_ ? view_.y1 - view_.y0 : 0.0;
  const auto get = [&](std::string_view attribute, double reference, double origin) {
    const auto v = svgAttribute(tag, attribute);
    return v ? length(*v, reference, origin) : 0.0;
  };
  const auto x = [&](std::string_view a) { return get(a, vw, haveView_ ? view_.x0 : 0.0); };
  const auto y = [&](std::string_view a) { return get(a, vh, haveView_ ? view_.y0 : 0.0); };
  const auto width = [&](std::string_view a) { return get(a, vw, 0.0); };
  const auto height = [&](std::string_view a) { return get(a, vh, 0.0); };
  Box local = kEmpty;
  if (name == "rect") {
    const double x0 = x("x"), y0 = y("y"), w = width("width"), h = height("height");
    if (w > 0.0 && h > 0.0) local = Box{x0, y0, x0 + w, y0 + h};
  } else if (name == "circle") {
    const double r = get("r", viewDiagonal(), 0.0);
    const double cx = x("cx"), cy = y("cy");
    if (r > 0.0) local = Box{cx - r, cy - r, cx + r, cy + r};
  } else if (name == "ellipse") {
    const double rx = width("rx"), ry = height("ry");
    const double cx = x("cx"), cy = y("cy");
    if (rx > 0.0 && ry > 0.0) local = Box{cx - rx, cy - ry, cx + rx, cy + ry};
  } else if (name == "line") {
    grow(local, x("x1"), y("y1"));
    grow(local, x("x2"), y("y2"));
  } else if (name == "polyline" || name == "polygon") {
    if (const auto points = svgAttribute(tag, "points")) {
      std::size_t at = 0;
      double px = 0.0, py = 0.0;
      // Both numbers of a pair must be read before the point counts, so an odd one at the end is
      // dropped.
      while (nextSvgNumber(*points, at, px, false) && nextSvgNumber(*points, at, py, false))
        grow(local, px, py);
    }
  } else if (const auto d = svgAttribute(tag, "d")) {
    local = pathBox(*d);
  }
  // A missing or non-positive size leaves the box empty, and the shape adds no pass.
  if (isEmpty(local)) return;
  if (s.unknownStyle) {
    // Whatever a style sheet gives it: filled and stroked, the stroke over the whole view.
    count(local, s);
    if (haveView_) {
      // Added directly, since count() would put the view's box through the shape's matrix.
      ++passes_;
      sum_ += area(view_);
    } else {
      count(local, s);
    }
    return;
  }
  if (s.fill) count(local, s);
  if (s.stroke && s.strokeWidth > 0.0) {
    // Widened before the transform, so a scaled shape's stroke scales too. A line from (0, 0) to
    // (10, 0) with width 2 becomes 12 by 2.
    const double half = s.strokeWidth / 2.0;
    count(Box{local.x0 - half, local.y0 - half, local.x1 + half, local.y1 + half}, s);
  }
}

void SvgCoverage::count(const Box& local, const State& s) {
  ++passes_;
  const Box box = transformed(s.m, local);
  // The union takes the unclipped box; it stands in for the view's area when there is no view.
  grow(union_, box.x0, box.y0);
  grow(union_, box.x1, box.y1);
  sum_ += haveView_ ? area(clipped(box, view_)) : area(box);
}

double SvgCoverage::coverage() const {
  const double whole = haveView_ ? area(view_) : area(union_);
  if (passes_ == 0 || !(whole > 0.0)) return 0.0;
  // Overlaps add up instead of merging: in a 100 by 100 view, a full background and a 50 by 50
  // square give 12500 / 10000 = 1.25.
  const double c = sum_ / whole;
  // Beyond what numbers can say (boxes of endless size), each pass is at most the whole view.
  return std::isfinite(c) ? c : static_cast<double>(passes_);
}

}  // namespace bw
