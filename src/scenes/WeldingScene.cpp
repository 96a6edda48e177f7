/*
 * Runs a round of welds from the table that weldRound() supplies: open a weld, spark, praise, go
 * home, open the next. Weld numbers count from 1 and rows from 0, and the rows name the steps that
 * link one weld to the next.
 */
#include "scenes/WeldingScene.h"

#include "core/GameManager.h"

namespace bw {

// Only the praise is taken from each row; afterSparks and next are step names.
void WeldingScene::addWeldNames(const WeldRound& round, std::vector<std::string_view>& names) {
  for (std::string_view n : {std::string_view("welder"), std::string_view("Arrow5"),
                             std::string_view("Flare"), std::string_view("sparksound")})
    names.push_back(n);
  names.push_back(round.spiral);
  for (const WeldRow& w : round.rows)
    names.push_back(w.praise);
}

void WeldingScene::welderIn() {
  const WeldRound& r = weldRound();
  moveTo("welder", {.x = r.homeX,
                    .y = r.homeY,
                    .time = WeldRoundTimes::kWelderMove,
                    .ease = Ease::linear,
                    .oncomplete = "welderDrag1"});
}

// The number is not checked, and the flag is written straight through the pointer from spot(n).
void WeldingScene::openWeld(int n) {
  setColour("Arrow5", {1, 1, 1, 1});
  attachWelderTool();
  *GameManager::Instance().spot(n) = true;
}

void WeldingScene::sparkAt(int n) {
  playParticles("Flare");
  playSound("sparksound");
  // Weld 1 reads rows[0]; n must lie between 1 and the number of rows.
  after(WeldRoundTimes::kSparks, weldRound().rows[static_cast<std::size_t>(n - 1)].afterSparks);
}

void WeldingScene::praise(std::string_view sound) {
  playSound(sound);
  playParticles(weldRound().spiral);
  stopParticles("Flare");
  stopSound("sparksound");
}

void WeldingScene::finishWeld(int n) {
  const WeldRound& r = weldRound();
  const WeldRow& w = r.rows[static_cast<std::size_t>(n - 1)];
  praise(w.praise);
  moveTo("welder", {.x = r.homeX,
                    .y = r.homeY,
                    .time = WeldRoundTimes::kWelderMove,
                    .ease = Ease::linear,
                    .oncomplete = w.next});
}

void WeldingScene::welderOut() {
  const WeldRound& r = weldRound();
  // The last weld ends here instead of in finishWeld(), so its praise comes from the last row, and
  // rows must not be empty.
  praise(r.rows.back().praise);
  moveTo("welder", {.x = r.homeX,
                    .y = r.outY,
                    .time = WeldRoundTimes::kWelderMove,
                    .ease = Ease::linear,
                    .oncomplete = "step20"});
}

}  // namespace bw
