#pragma once

#include <array>
#include <string_view>

namespace bw {

class ParentalGatePanel;
class World;

// Whether a run gates its links out: as the scene content says, or forced on or off for the
// run (the command line's --parental-gate).
enum class GateMode : unsigned char { content, on, off };

// The parents' gate in front of every link out of the game (rate us, more games). A panel
// written for the grown-up asks for three numbers spelt out in words ("seven, two, five") on a
// keypad of digits: a child who cannot read yet has nothing to go on, and a child pressing at
// random fails at the first wrong key, which closes the gate. The close button and the back
// key close it too. Only the third right key opens the link.
//
// The panel is built from ordinary objects of the running scene (so it goes with the next scene
// load), above everything else, with a catcher under it that swallows every press meant for the
// game. The numbers come from the world's random source, which a window run seeds from the
// machine's entropy (app/run/RunSeed.h) and a headless run leaves at its fixed start, so a headless
// run is the same every time. Traced as "gate shown", "gate passed" (just before the link's "url"
// line) and "gate dismissed".
//
// Once passed, the link goes out as a StoreVisit: the store app, else the store's web page. The
// panel stays up while the device has not answered yet ("Opening the store...") and, when
// nothing could open the link, tells the grown-up so until they close it.
class ParentalGate {
public:
  explicit ParentalGate(World& world, GateMode mode = GateMode::content);

  // Whether links are gated in this run, given the content's setting.
  bool applies(bool contentSetting) const;
  // Shows the gate; `link` opens through Services::urls() once it is passed. While a gate is
  // open, another request is ignored (its panel already covers the button that made it).
  void ask(std::string_view link);
  // Opens `link` without asking (the gate does not apply). Nothing is shown unless the device
  // has not answered yet or nothing could open it; then the panel, without its keypad, says so.
  void open(std::string_view link);
  bool isOpen() const;

  // The three different digits (1..9) a gate asks for, drawn from the world's random source.
  static std::array<int, 3> drawCode(World& world);

private:
  // The panel's objects; with `withKeys`, the keypad and the three numbers it asks for.
  ParentalGatePanel& build(std::string_view link, bool withKeys);

  World& world_;
  GateMode mode_;
};

}  // namespace bw
