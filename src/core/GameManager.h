#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The game state that outlives every scene load. Created on first access through Instance()
// and never reset while the process runs; every field starts at 0 or false.
class GameManager {
public:
  static GameManager& Instance();

  std::int32_t collide = 0;  // scrap pieces on the crane hook
  bool p1 = false;           // work spots 1..8 of the current scene are open
  bool p2 = false;
  bool p3 = false;
  bool p4 = false;
  bool p5 = false;
  bool p6 = false;
  bool p7 = false;
  bool p8 = false;
  std::int32_t busColour = 0;
  std::int32_t tyreColour = 0;
  std::int32_t ss = 0;    // road-runner score
  bool BusStone = false;  // the runner's bus hit a stone
  bool startt = false;    // the road run may start
  bool exit = false;      // the menu is fully shown: the back key may open the exit dialog
  bool b_ExitDialogEnable = false;  // while true the store links do nothing

  // Work-spot flag n (1..8); other n give null.
  bool* spot(int n);

  // Named access for the command line (--set) and the dump.
  struct Field {
    std::string_view name;
    bool isBool;
    bool GameManager::*flag;
    std::int32_t GameManager::*number;
  };
  static const std::array<Field, 16>& fields();
  // Sets a field from text ("busColour=2", "startt=true"); false with `error` set when the
  // name or the value is not valid.
  bool setFromText(std::string_view name, std::string_view value, std::string& error);
  std::string valueText(const Field& f) const;

  // Tests start every case from a fresh state; the game itself never calls this.
  static void resetForTests();

private:
  GameManager() = default;
  static std::optional<GameManager> instance_;
};

}  // namespace bw
