/*
 * Drives one road run from the start flag to a loss or a win. Each frame moves the road, then
 * looks for a hit, then for the winning score, and last for the start flag, which schedules the
 * run's opening step. That step launches two self-renewing routines, one raising the speed and
 * one, a little later, counting points. GameManager carries the start flag, the hit flag and the
 * score between this code and other scripts, while sc marks a run whose ending has not been
 * handled yet.
 */
#include "minigames/RoadRunner.h"

#include <charconv>
#include <cmath>

#include "core/EndButtons.h"
#include "core/GameManager.h"
#include "core/TsAdsManager.h"
#include "engine/World.h"

namespace bw {

// Wraps a into the range from 0 up to but not including length, which must be positive. Negative
// input wraps upward: repeat(9, 4) gives 1 and repeat(-1, 4) gives 3.
float repeat(float a, float length) {
  const float r = a - std::floor(a / length) * length;
  return r >= length ? 0.0f : r;  // rounding can land exactly on the length
}

const StepTable<bgScroll>& bgScroll::stepTable() {
  static const StepTable<bgScroll> t{
      {"startt", &bgScroll::startt},
      {"call", &bgScroll::call},
      {"stop", &bgScroll::stop},
      {"failed", &bgScroll::failed},
      {"replayTrue", &bgScroll::replayTrue},
      {"replayBtn", &bgScroll::replayBtn},
      {"succeed", &bgScroll::succeed},
      {"next11", &bgScroll::next11},
      {"particles", &bgScroll::particles},
      {"move2", &bgScroll::move2},
      {"move3", &bgScroll::move3},
      {"ssf", &bgScroll::ssf},
      {"replay", &bgScroll::replay},
      {"home", &bgScroll::home},
      {"rateUs", &bgScroll::rateUs},
  };
  return t;
}

const FieldTable<bgScroll>& bgScroll::fieldTable() {
  using T = FieldTable<bgScroll>;
  static const T t{T::field("scrollSpeed", &bgScroll::scrollSpeed),
                   T::field("tileSizeZ", &bgScroll::tileSizeZ),
                   T::field("Score", &bgScroll::Score)};
  return t;
}

const std::vector<std::string_view>& bgScroll::namesUsed() {
  static const std::vector<std::string_view> names{
      "bg1",    "bus",  "left", "right",         "replay", "replay1", "home",
      "rateUs", "next", "yeee", "tryagainsound", "Line5",  "spiral1"};
  return names;
}

// The prefix is copied without a length check, so it must stay shorter than the 64-character line
// and leave room for the digits. If the number does not fit, the prefix is logged alone.
void bgScroll::logNumber(std::string_view prefix, double value, bool integer) {
  // Formatted only when the trace is on, in a fixed buffer: the frame path allocates nothing.
  if (!world().trace().enabled()) return;
  std::array<char, 64> line{};
  std::copy(prefix.begin(), prefix.end(), line.begin());
  char* const first = line.data() + prefix.size();
  char* const last = line.data() + line.size();
  const auto r = integer ? std::to_chars(first, last, static_cast<long long>(value))
                         : std::to_chars(first, last, value);
  log(std::string_view(line.data(), r.ec == std::errc() ? r.ptr - line.data() : prefix.size()));
}

void bgScroll::showScore(int value) {
  // Twelve characters hold any 32-bit int, the longest being "-2147483648" with eleven, so the
  // result needs no error check.
  std::array<char, 12> digits{};
  const auto r = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  setText(ref(Score, "Score").name(), std::string_view(digits.data(), r.ptr - digits.data()));
}

void bgScroll::start() {
  setOrientation(Orientation::portrait);
  buttonOn("replay1", false);
  buttonOn("home", false);
  buttonOn("rateUs", false);
  buttonOn("replay", false);
  touchOn("replay", false);
  buttonOn("next", false);
  touchOn("next", false);
  startPosition = {0.0f, 0.0f, 0.0f};
  // A won run leaves the start flag set; left so, the next visit would start the road while the
  // start popup is still up and the lane buttons are off. Every visit waits for OK instead.
  GameManager::Instance().startt = false;
}

void bgScroll::update() {
  scroll();
  // The loss check goes first: if a hit and the winning point meet in one frame, it clears both sc
  // and the score, and the win check then does nothing.
  lossCheck();
  winCheck();
  setOrientation(Orientation::portrait);
  GameManager& gm = GameManager::Instance();
  if (gm.startt && ststst) {
    // The start flag stays up during the run, so this latch keeps the opening step from being
    // scheduled again on every frame.
    ststst = false;
    after(RoadRunTimes::kBeforeRun, "startt");
  }
}

void bgScroll::scroll() {
  const GameManager& gm = GameManager::Instance();
  if (gm.BusStone || !gm.startt) return;
  // Counted from the run's first scrolling frame, not from the load: counted from the load, the
  // time a child spends at the start popup would throw the road forward when it starts, onto
  // the bus.
  const double now = world().clock().timeSinceLoad();
  // A negative scrollFrom_ means the road has not scrolled yet; the first scrolling frame
  // therefore gets t = 0 and offset 0.
  if (scrollFrom_ < 0.0) scrollFrom_ = now;
  const auto t = static_cast<float>(now - scrollFrom_);
  // With a speed of 2 and a tile size of 10, six seconds give 12, which wraps to an offset of 2.
  const float offset = repeat(t * scrollSpeed, tileSizeZ);
  object().setLocalPosition({startPosition.x, startPosition.y - offset, startPosition.z});
  logNumber("newpos", offset, false);
}

void bgScroll::laneButtonsOff() {
  buttonOn("left", false);
  buttonOn("right", false);
}

void bgScroll::lossCheck() {
  GameManager& gm = GameManager::Instance();
  if (!gm.BusStone || !sc) return;
  // Cleared so that the ending is handled once, although BusStone stays set until replayBtn() and
  // keeps the road still meanwhile.
  sc = false;
  // Ends the score and speed routines; a waiting ScorePlus would otherwise add a point after the
  // reset below.
  stopAllRoutines();
  sum = 0.0f;
  gm.ss = 0;
  laneButtonsOff();
  failed();
}

void bgScroll::winCheck() {
  GameManager& gm = GameManager::Instance();
  if (gm.ss < kWinningScore || !sc) return;
  sc = false;
  stopAllRoutines();
  stopTweens("bg1");
  stopTweens("bus");
  scrollSpeed = 0.0f;
  sum = 0.0f;
  gm.BusStone = false;
  laneButtonsOff();
  after(RoadRunTimes::kBeforeSucceed, "succeed");
}

void bgScroll::ScorePlus(float d) {
  (void)d;  // the wait has passed when the routine body runs
  GameManager& gm = GameManager::Instance();
  ++gm.ss;
  logNumber("Score = ", gm.ss, true);
  showScore(gm.ss);
  // Each point schedules the next, so the count ends by itself at the winning score or after a
  // hit.
  if (gm.ss < kWinningScore && !gm.BusStone)
    startRoutine<&bgScroll::ScorePlus>(RoadRunTimes::kPointEvery, RoadRunTimes::kPointEvery);
}

void bgScroll::speed(float d) {
  (void)d;
  // Both the speed and its increase grow. With sum starting at 0, a frame time of 0.02 and a gain
  // of g, three steps add 0.02g, 0.04g and 0.06g, 0.12g in total.
  sum += RoadRunTimes::kSpeedStepGain;
  scrollSpeed += static_cast<float>(world().clock().delta) * sum;
  if (GameManager::Instance().BusStone) {
    stop();
  } else {
    startRoutine<&bgScroll::speed>(RoadRunTimes::kSpeedEvery, RoadRunTimes::kSpeedEvery);
  }
}

void bgScroll::startt() {
  scrollSpeed = 0.0f;
  startRoutine<&bgScroll::speed>(RoadRunTimes::kFirstSpeedStep, RoadRunTimes::kFirstSpeedStep);
  sc = true;
  // A won run leaves its score behind. Without this reset, the next winCheck() would see it with
  // sc set and end the new run at once.
  GameManager::Instance().ss = 0;
  showScore(0);
  after(RoadRunTimes::kBeforeCall, "call");
}

void bgScroll::call() {
  // Scoring starts apart from the speed routine, so the first point comes kBeforeCall plus
  // kFirstPoint after startt().
  log(" In Call FUnction ");
  startRoutine<&bgScroll::ScorePlus>(RoadRunTimes::kFirstPoint, RoadRunTimes::kFirstPoint);
}

void bgScroll::stop() {
  scrollSpeed = 0.0f;
  log(" Stop ");
}

void bgScroll::failed() {
  log(" Failed ");
  playSound("tryagainsound");
  // Two tweens share the button: the move ends and enables it through replayTrue, while the pulse
  // loops on. It cannot be pressed while still flying in.
  moveTo("replay", {.x = -1.0f,
                    .y = 1.25f,
                    .time = RoadRunTimes::kReplayIn,
                    .ease = Ease::easeInOutElastic,
                    .oncomplete = "replayTrue"});
  scaleTo("replay", {.x = 1.1f,
                     .y = 1.1f,
                     .time = RoadRunTimes::kReplayPulse,
                     .ease = Ease::easeInOutElastic,
                     .loop = LoopType::pingPong});
}

void bgScroll::replayTrue() {
  buttonOn("replay", true);
  touchOn("replay", true);
}

void bgScroll::replayBtn() {
  buttonOn("replay", false);
  touchOn("replay", false);
  GameManager& gm = GameManager::Instance();
  // These flags must be cleared before the reload: a leftover hit would hold the road still and
  // count as a loss as soon as the new run sets sc.
  gm.BusStone = false;
  gm.startt = false;
  gm.ss = 0;
  showScore(0);
  loadScene(10);
}

void bgScroll::succeed() {
  log(" Succeed ");
  after(RoadRunTimes::kBeforeEndButtons, "next11");
}

void bgScroll::endButton(std::string_view button, float y, float turn, std::string_view then) {
  // All end buttons share the same x. Each call names the following step, giving the order next11,
  // move2, move3, ssf.
  flyInEndButton(*this, find(button), {2.32f, y}, turn, then);
}

void bgScroll::next11() {
  TsAdsManager::ShowInterstitial();
  TsAdsManager::InitializeInterstitial();
  particles();
  endButton("replay1", -3.0f, -1080.0f, "move2");
}

void bgScroll::particles() {
  playSound("yeee");
  playParticles("Line5");
  playParticles("spiral1");
}

void bgScroll::move2() {
  endButton("home", -0.65f, 1080.0f, "move3");
}

void bgScroll::move3() {
  endButton("rateUs", 1.7f, -1080.0f, "ssf");
}

void bgScroll::ssf() {
  // The buttons come on together in the last step, so none can leave the scene while another is
  // still on its way.
  buttonOn("replay1", true);
  buttonOn("home", true);
  buttonOn("rateUs", true);
}

void bgScroll::replay() {
  loadScene(1);
}

void bgScroll::home() {
  loadScene(0);
}

void bgScroll::rateUs() {
  TsAdsManager::RateUs();
}

}  // namespace bw
