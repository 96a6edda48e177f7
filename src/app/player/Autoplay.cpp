#include "app/player/Autoplay.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "app/player/CloseCovers.h"
#include "app/player/CraneSweep.h"
#include "app/player/RoadSteering.h"
#include "app/player/WorldPlaces.h"
#include "core/ParentalGatePanel.h"
#include "core/SceneTable.h"

namespace bw {
namespace {

using A = InputAction;

// A place the player goes to: read from the world as the action runs (when `from` is set), so
// the plan follows the scene's layout as the scene file has it, moved by (dx, dy).
struct Place {
  std::shared_ptr<const PlaceReader> from;
  float dx = 0.0f;
  float dy = 0.0f;
};

// Where the object `name` stands (an outline, say), moved by (dx, dy).
Place at(std::string name, float dx = 0.0f, float dy = 0.0f) {
  return {.from = std::make_shared<ObjectPlace>(std::move(name)), .dx = dx, .dy = dy};
}
// The middle of the work area of the dragged tool's own job, moved by (dx, dy).
Place inArea(float dx, float dy) {
  static const auto kArea = std::make_shared<WorkAreaPlace>();
  return {.from = kArea, .dx = dx, .dy = dy};
}
// A spot of the player's own choosing where the scene asks for none (a drop short of any place).
Place spot(float x, float y) {
  return {.dx = x, .dy = y};
}
// The part's outline, the object the part-placing tools snap it onto.
Place outlineOf(const std::string& part) {
  return at(part + "a");
}

InputAction toPlace(InputAction a, const Place& p) {
  a.from = p.from;
  a.x = p.dx;
  a.y = p.dy;
  return a;
}

// Builds a scene's plan. Waits for steps count the times a step has run since the scene loaded,
// so a plan taken up in a scene already part-played passes what has happened, and skips the
// actions before a step wait that is met already; every touch waits until its control is ready;
// a part already in its place is not dragged again.
class Plan {
public:
  explicit Plan(std::string_view controller) : controller_(controller) {}

  // Until the controller's step has run once more than this plan has waited for it so far.
  Plan& step(std::string_view name) { return stepOf(controller_, name); }
  Plan& stepOf(std::string_view cls, std::string_view name) {
    int& n = seen_[std::string(cls) + "." + std::string(name)];
    actions_.push_back(A::waitRan(std::string(cls), std::string(name), ++n));
    return *this;
  }
  Plan& tap(std::string object) {
    actions_.push_back(A::waitReady(object));
    actions_.push_back(A::tap(std::move(object)));
    return *this;
  }
  // Press and keep the pointer down for that much game time.
  Plan& press(const std::string& object, double seconds) {
    actions_.push_back(A::waitReady(object));
    actions_.push_back(A::press(object));
    actions_.push_back(A::waitTime(seconds));
    actions_.push_back(A::release(object));
    return *this;
  }
  // Drag `piece` so it stands at `to`, unless it already stands at `placed` for good.
  Plan& drag(const std::string& piece, const Place& to, double seconds, const Place& placed) {
    InputAction wait = toPlace(A::waitReadyUnlessPlaced(piece, 0.0f, 0.0f), placed);
    actions_.push_back(std::move(wait));
    actions_.push_back(byClock(toPlace(A::drag(piece, 0.0f, 0.0f, seconds), to)));
    return *this;
  }
  Plan& place(const std::string& piece, const Place& to, double seconds = kDragSeconds) {
    return drag(piece, to, seconds, to);
  }
  // A part onto its outline.
  Plan& fit(const std::string& part) { return place(part, outlineOf(part)); }
  // The first part of a placing scene is let go short once (it goes back), then fitted.
  Plan& fitAfterShortDrop(const std::string& part, const Place& shortOf) {
    return drag(part, shortOf, kShortDragSeconds, outlineOf(part)).fit(part);
  }
  // A tool that is not placed: brought to `to` whenever it is ready.
  Plan& bring(const std::string& tool, const Place& to, double seconds) {
    actions_.push_back(A::waitReady(tool));
    actions_.push_back(byClock(toPlace(A::drag(tool, 0.0f, 0.0f, seconds), to)));
    return *this;
  }
  // Hold `tool` at `to` until the controller's step `until` runs.
  Plan& holdUntil(const std::string& tool, const Place& to, std::string_view until) {
    actions_.push_back(A::waitReady(tool));
    actions_.push_back(
        toPlace(A::holdUntil(tool, 0.0f, 0.0f, std::string(controller_), std::string(until)), to));
    return *this;
  }
  // A part decided as it goes, from what the scene shows.
  Plan& live(std::shared_ptr<LivePlan> plan) {
    actions_.push_back(A::livePlan(std::move(plan)));
    return *this;
  }
  // The shared ending of a repair scene: once the "next" button has bounced in, tap it.
  Plan& ending() { return step("next1").tap("next"); }

  // Each step wait and readiness wait learns where the next step wait is, so that a group of
  // actions the scene has passed already can be skipped.
  std::vector<InputAction> done() {
    int gate = 0;  // the next step wait after i, 0 when there is none
    for (int i = static_cast<int>(actions_.size()) - 1; i >= 0; --i) {
      InputAction& act = actions_[static_cast<std::size_t>(i)];
      if (act.kind == InputAction::Kind::waitRan || act.kind == InputAction::Kind::waitReady) {
        act.nextGate = gate > 0 ? gate - i : 0;
      }
      if (act.kind == InputAction::Kind::waitRan) gate = i;
    }
    return std::move(actions_);
  }

  // How long the player takes over a drag, and over the short drop of a first part.
  static constexpr double kDragSeconds = 0.8;
  static constexpr double kShortDragSeconds = 0.6;

private:
  static InputAction byClock(InputAction a) {
    a.byClock = true;
    return a;
  }
  std::string controller_;
  std::map<std::string, int> seen_;
  std::vector<InputAction> actions_;
};

std::vector<InputAction> menu() {
  return Plan("mainmenu").step("step4").tap("play").done();
}

// Scrapyard: once the pad works (and, with --ads on, the interstitial's card has closed), lower
// the hook onto the piece under it, drive right over three pieces and left to the last one (the
// fifth piece ends the crane phase on its own); in a scene already part-played those drives may
// miss pieces, which the crane then fetches one by one from where they lie. Then tap the loader
// button once its arrow shows, then the ending.
std::vector<InputAction> scrapyard() {
  // How long the player holds each button (the first drives, before the sweep takes over).
  constexpr double kLower = 0.4;
  constexpr double kDriveRight = 6.4;
  constexpr double kDriveLeft = 8.0;
  return Plan("scene1")
      .step("buttonsNormal")
      .press("down", kLower)
      .press("right", kDriveRight)
      .press("left", kDriveLeft)
      .live(std::make_shared<CraneSweep>())
      .step("LoaderBtnTrue")
      .tap("loaderBtn")
      .ending()
      .done();
}

// Drilling: tap the handle and then the lever once each hint shows, then hold the drill on the
// body until the smooth body is complete (the tool then sends the drill away), then the ending.
std::vector<InputAction> drilling() {
  const Place kOnTheBody = inArea(1.21f, 0.0f);  // over the body's front half
  return Plan("scene3")
      .step("step")
      .tap("gol")
      .step("LiverBtnTrue")
      .tap("liver1")
      .step("addDrag")
      .holdUntil("drill", kOnTheBody, "drillOut")
      .ending()
      .done();
}

// Cutting: once the hint shows over each piece, drag it onto the bowl's opening; then drag the
// lighter onto its spot in front of the bowl, then the ending. Each lands the moment it is in
// its work area; the player aims a little inside.
std::vector<InputAction> cutting() {
  const Place kIntoTheBowl = inArea(0.0f, 0.775f);         // high in the area, at the opening
  const Place kInFrontOfTheBowl = inArea(-0.75f, -0.17f);  // left of the area's middle
  Plan plan("scene2");
  for (const char* piece : {"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"})
    plan.step("addDrag1").place(piece, kIntoTheBowl);
  return plan.step("addDrag2").place("lighter", kInFrontOfTheBowl).ending().done();
}

// The welder brought into the weld area once for each of `welds`.
void weldAll(Plan& plan, std::initializer_list<const char*> welds, const Place& into,
             double seconds) {
  for (const char* weld : welds)
    plan.step(weld).bring("welder", into, seconds);
}

// Welding: once the hint shows over each frame piece on the rig, drag it onto its outline in the
// frame (the first one is let go short once and goes back to the rig), then the front end onto
// its outline, then the welder into the welding area twice, then the ending.
std::vector<InputAction> welding() {
  const Place kShortOfTheFrame = spot(-5.0f, -1.0f);
  Plan plan("scene4");
  for (int n = 1; n <= 12; ++n) {
    const std::string piece = "w" + std::to_string(n);
    plan.step("addDrag1");
    if (n == 1) {
      plan.fitAfterShortDrop(piece, kShortOfTheFrame);
    } else {
      plan.fit(piece);
    }
  }
  plan.step("addDrag2").fit("w13");
  const Place kIntoTheWeldArea = inArea(-0.425f, 0.08f);  // left of its middle, by the frame
  weldAll(plan, {"welderDrag1", "welderDrag2"}, kIntoTheWeldArea, Plan::kDragSeconds);
  return plan.ending().done();
}

// Panel welding: tap the button once its hint shows; drag each panel onto its outline on the
// frame at the work place, rear to front, the first one let go short once (it goes back and the
// scene waits); then bring the welder into the weld area for each of the eight welds, then the
// ending.
std::vector<InputAction> panelWelding() {
  constexpr double kWelderSeconds = 0.6;
  const Place kShortOfTheFrame = spot(1.2f, -0.9f);
  const Place kIntoTheWeldArea = inArea(-0.785f, -0.07f);  // left of its middle
  Plan plan("scene5");
  plan.step("ButtonTrue").tap("button1");
  for (int n = 1; n <= 7; ++n) {
    const std::string panel = "w" + std::to_string(n);
    plan.step("addDrag1");
    if (n == 1) {
      plan.fitAfterShortDrop(panel, kShortOfTheFrame);
    } else {
      plan.fit(panel);
    }
  }
  weldAll(plan,
          {"welderDrag1", "welderDrag2", "welderDrag3", "welderDrag4", "welderDrag5", "welderDrag6",
           "welderDrag7", "welderDrag8"},
          kIntoTheWeldArea, kWelderSeconds);
  return plan.ending().done();
}

// Engine: drag each body section onto its outline on the bus (the first one is let go short
// once and goes back to the arm), then each engine part onto its outline in the bay, then the
// welder into the weld area for each of the six welds, then the ending once "next" can be
// touched (with --ads on, once the card of the video ad shown as it comes in has closed).
std::vector<InputAction> engine() {
  constexpr double kWelderSeconds = 0.6;
  const Place kAboveTheRear = spot(-1.0f, 2.5f);          // above the bus's rear: no snap
  const Place kIntoTheWeldArea = inArea(0.02f, -0.295f);  // below its middle
  Plan plan("scene6");
  for (int n = 1; n <= 8; ++n) {
    const std::string section = "w" + std::to_string(n);
    plan.step("addDrag1");
    if (n == 1) {
      plan.fitAfterShortDrop(section, kAboveTheRear);
    } else {
      plan.fit(section);
    }
  }
  for (int n = 1; n <= 5; ++n)
    plan.step("addDrag3").fit("part" + std::to_string(n));
  weldAll(
      plan,
      {"welderDrag1", "welderDrag2", "welderDrag3", "welderDrag4", "welderDrag5", "welderDrag6"},
      kIntoTheWeldArea, kWelderSeconds);
  return plan.ending().done();
}

// Tyres: tap the tyre of colour `tyreColour` (1..3) on the rack once the hints show, drag each
// tyre that rolls in onto its wheel place on the bus (the first one let go short once: it goes
// back and the scene waits), then the ending, which comes after the worker has been round.
std::vector<InputAction> tyres(int tyreColour) {
  const Place kShortOfTheWheel = spot(4.0f, -1.0f);
  Plan plan("scene8");
  plan.step("step").tap("t" + std::to_string(tyreColour));
  plan.step("addDrag1").fitAfterShortDrop("tyre1", kShortOfTheWheel);
  plan.step("addDrag1").fit("tyre2");
  return plan.ending().done();
}

// Paint: tap the paint button once its hint shows, then the chosen colour once the board has
// come in, then hold the spray gun over the bus (its mist blows left from the nozzle onto the
// body) until the paint is complete (the tool then lets the gun drop away), then the ending.
std::vector<InputAction> paint(int busColour) {
  const Place kRightOfTheMiddle = inArea(0.8f, 0.015f);  // the mist blows left onto the body
  return Plan("scene7")
      .step("ButtonTrue1")
      .tap("button")
      .step("barButtonTrue")
      .tap("rang" + std::to_string(busColour))
      .step("addDrag")
      .holdUntil("spray", kRightOfTheMiddle, "sprayOut")
      .ending()
      .done();
}

// A 32-bit mix (the finaliser of MurmurHash3), so that near seeds start far apart.
std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bU;
  h ^= h >> 13;
  h *= 0xc2b2ae35U;
  h ^= h >> 16;
  return h;
}

// Parts puzzle: once the pieces are armed, drag one bit of junk onto a place on the bus (it has
// no place of its own, so it goes back), then the nine parts onto their outlines in a fixed
// shuffled order; the scene moves on by itself 2 s after the ninth.
std::vector<InputAction> partsPuzzle() {
  constexpr const char* kShuffled[] = {"w7", "w1", "w9", "w6", "w2", "w5", "w3", "w4", "w8"};
  Plan plan("mini2");
  plan.step("step").bring("w12", at("w3a"), Plan::kDragSeconds);  // the fish bone, on a window
  for (const char* part : kShuffled)
    plan.fit(part);
  return plan.done();
}

// What someone else may have left open over a scene's screen, by its close button: the grown-ups'
// gate (any store or rate button opens it) and, on the menu, the privacy panel and the exit
// dialog (left by "stay in the game").
std::vector<std::string> coversOf(int buildIndex) {
  std::vector<std::string> close{std::string(kGateCloseName)};
  if (buildIndex == 0) close.insert(close.end(), {"CloseBtns", "popNo"});
  return close;
}

// Road runner: decided frame by frame from what the scene shows (RoadSteering).
std::vector<InputAction> roadRunner() {
  return {A::livePlan(std::make_shared<RoadSteering>())};
}

// Finale: watch the drive and the end buttons fly in; once they work, go home to the menu.
std::vector<InputAction> finale() {
  return Plan("scene9").step("ssf").tap("home").done();
}

}  // namespace

Autoplay::Autoplay(World& world, InputDriver& driver, std::uint32_t seed)
    : world_(world), driver_(driver), seed_(seed) {
  world_.addObserver(this);
  driver_.setSource(this);
  // Whatever the driver holds already (an input script) plays first.
  owns_ = driver_.done();
}

Autoplay::~Autoplay() {
  driver_.setSource(nullptr);
  world_.removeObserver(this);
}

// The seed picks where each colour's cycle starts; each round steps both cycles on by one, so
// two successive rounds never repeat a bus colour or a tyre colour.
PlayerChoices Autoplay::choicesFor(std::uint32_t seed, int round) {
  const std::uint32_t h = mix(seed);
  const auto r = static_cast<std::uint32_t>(round);
  return {.busColour = 1 + static_cast<int>((h % kBusColours + r) % kBusColours),
          .tyreColour = 1 + static_cast<int>(((h >> 8) % kTyreColours + r) % kTyreColours)};
}

std::optional<std::vector<InputAction>> Autoplay::planFor(int buildIndex, PlayerChoices choices) {
  const SceneEntry* entry = sceneEntry(buildIndex);
  if (entry == nullptr) return std::nullopt;
  switch (buildIndex) {
    case 0:
      return menu();
    case 1:
      return scrapyard();
    case 2:
      return cutting();
    case 3:
      return drilling();
    case 4:
      return welding();
    case 5:
      return panelWelding();
    case 6:
      return engine();
    case 8:
      return paint(choices.busColour);
    case 9:
      return tyres(choices.tyreColour);
    case 7:
      return partsPuzzle();
    case 10:
      return roadRunner();
    case 11:
      return finale();
    default:
      return std::nullopt;
  }
}

void Autoplay::sceneLoaded(int buildIndex) {
  if (stopped()) return;
  if (buildIndex == 1) ++round_;
  // The rest of the last scene's plan is of no use now; a script still running goes on.
  if (owns_) driver_.dropPending();
  pending_ = true;
}

// Once the driver has nothing left to do: the plan of the scene that is loaded, from where that
// scene is (a script may have played part of it).
void Autoplay::refill(InputDriver& driver) {
  if (stopped()) return;
  if (!owns_) {
    owns_ = true;
    pending_ = true;
    driver.setSourceName("autoplay");
  }
  if (!pending_) return;
  pending_ = false;
  // A script that ended with the pointer down, or a load in the middle of a drag, leaves it
  // down: let it go where it is first.
  if (driver.pointerDown()) {
    const Vec2 at = world_.input().position();
    driver.append(InputAction::upAt(at.x, at.y));
  }
  const int scene = world_.loadedScene();
  const auto plan = planFor(scene, choicesFor(seed_, round_));
  if (!plan) {
    const SceneEntry* entry = sceneEntry(scene);
    stop_ = "autoplay: the player does not know scene " + std::to_string(scene) +
            (entry ? " (" + std::string(entry->title) + ")" : std::string()) + " yet; stopping";
    return;
  }
  // What covers the screen is closed first; in a scene played from its start nothing does.
  driver.append(InputAction::livePlan(std::make_shared<CloseCovers>(coversOf(scene))));
  for (const InputAction& a : *plan)
    driver.append(a);
}

}  // namespace bw
