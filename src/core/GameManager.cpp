/*
 * Keeps the game's shared fields in one object, created on first use, and lets them be written and
 * printed by name. The table from fields() ties each name to its member; setFromText searches it,
 * and valueText prints a field from one of its entries.
 */
#include "core/GameManager.h"

#include <charconv>

namespace bw {

std::optional<GameManager> GameManager::instance_;

GameManager& GameManager::Instance() {
  if (!instance_) instance_.emplace(GameManager());
  return *instance_;
}

// The next Instance() call builds a fresh object; references and spot() pointers taken before this
// are dangling.
void GameManager::resetForTests() {
  instance_.reset();
}

// Gives null outside 1 to 8, so callers must check before writing through it.
bool* GameManager::spot(int n) {
  switch (n) {
    case 1:
      return &p1;
    case 2:
      return &p2;
    case 3:
      return &p3;
    case 4:
      return &p4;
    case 5:
      return &p5;
    case 6:
      return &p6;
    case 7:
      return &p7;
    case 8:
      return &p8;
    default:
      return nullptr;
  }
}

const std::array<GameManager::Field, 16>& GameManager::fields() {
  using G = GameManager;
  // In each row isBool must agree with the one member pointer that is set, since the other is null
  // and would be followed if the flag were wrong.
  static const std::array<Field, 16> table{{
      {"collide", false, nullptr, &G::collide},
      {"p1", true, &G::p1, nullptr},
      {"p2", true, &G::p2, nullptr},
      {"p3", true, &G::p3, nullptr},
      {"p4", true, &G::p4, nullptr},
      {"p5", true, &G::p5, nullptr},
      {"p6", true, &G::p6, nullptr},
      {"p7", true, &G::p7, nullptr},
      {"p8", true, &G::p8, nullptr},
      {"busColour", false, nullptr, &G::busColour},
      {"tyreColour", false, nullptr, &G::tyreColour},
      {"ss", false, nullptr, &G::ss},
      {"BusStone", true, &G::BusStone, nullptr},
      {"startt", true, &G::startt, nullptr},
      {"exit", true, &G::exit, nullptr},
      {"b_ExitDialogEnable", true, &G::b_ExitDialogEnable, nullptr},
  }};
  return table;
}

// On failure the field keeps its value and `error` is filled; on success `error` is left
// untouched.
bool GameManager::setFromText(std::string_view name, std::string_view value, std::string& error) {
  for (const Field& f : fields()) {
    if (f.name != name) continue;
    if (f.isBool) {
      if (value == "true" || value == "1") {
        this->*f.flag = true;
      } else if (value == "false" || value == "0") {
        this->*f.flag = false;
      } else {
        error =
            "field " + std::string(name) + " takes true or false, not '" + std::string(value) + "'";
        return false;
      }
      return true;
    }
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The whole text must be used up: "12a" parses as 12 but stops at the "a" and is refused.
    // Empty text and numbers beyond 32 bits fail through `ec`.
    if (ec != std::errc() || end != value.data() + value.size()) {
      error =
          "field " + std::string(name) + " takes a whole number, not '" + std::string(value) + "'";
      return false;
    }
    this->*f.number = v;
    return true;
  }
  error = "unknown game field '" + std::string(name) + "'";
  return false;
}

// Prints the forms that setFromText accepts, so a printed value can be read back.
std::string GameManager::valueText(const Field& f) const {
  if (f.isBool) return this->*f.flag ? "true" : "false";
  return std::to_string(this->*f.number);
}

}  // namespace bw
