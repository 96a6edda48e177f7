#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/StoreVisit.h"
#include "engine/Behaviour.h"

namespace bw {

class GameObject;

// Names of the gate's objects, stable so that input scripts and tests can tap them.
inline constexpr std::string_view kGatePanelName = "gate-panel";
inline constexpr std::string_view kGateVeilName = "gate-veil";
inline constexpr std::string_view kGatePromptName = "gate-prompt";
inline constexpr std::string_view kGateKeyPrefix = "gate-key-";  // + the digit, 1 to 9
inline constexpr std::string_view kGateCloseName = "gate-close";

// The behaviour on the open gate's panel (built by ParentalGate): checks the keys against the
// asked numbers, closes on the close button or the back key (which it claims while open), and
// keeps the panel over the middle of the view as the camera moves or the view turns. Once
// passed it sends the link out and, without its keypad, shows the grown-up what became of it:
// "opening" while the device has not answered (no way out then: the answer comes within a few
// seconds), and that no store could be reached when nothing took the link.
class ParentalGatePanel : public Script<ParentalGatePanel> {
public:
  static constexpr std::string_view kClassName = "ParentalGatePanel";
  static constexpr int kVeilOrder = 1100;  // above the desktop ad card (1000, 1001)
  static constexpr int kPanelOrder = 1101;
  static constexpr int kButtonOrder = 1102;
  static constexpr int kLabelOrder = 1103;
  static const StepTable<ParentalGatePanel>& stepTable();

  void update() override;
  void onDisable() override;

  // A keypad key: the next asked number moves on (the third opens the link), any other closes.
  void key(int digit);
  // The close button.
  void close();
  // Places the parts for the current view; also run once as the gate is built.
  void layout();
  // Takes over a link already on its way (the gate did not ask) and shows how it goes.
  void follow(StoreVisit visit);

  // The words shown while the link is on its way, and when nothing could open it.
  static constexpr std::string_view kOpeningText = "Opening the store...";
  static constexpr std::string_view kUnreachableText =
      "Sorry: no app store\ncan be reached here,\nand no web page\ncould be opened.";

  // Set by ParentalGate as it builds the panel.
  std::string link;
  std::array<int, 3> code{};
  GameObject* veil = nullptr;
  GameObject* prompt = nullptr;
  GameObject* closeButton = nullptr;
  std::array<GameObject*, 9> keys{};  // digit d at keys[d - 1]

private:
  enum class Mode : unsigned char { asking, opening, unreachable };
  void finish(std::string_view outcome);
  void show(StoreOutcome outcome);
  void leave();

  std::optional<StoreVisit> visit_;
  Mode mode_ = Mode::asking;
  int entered_ = 0;
  bool done_ = false;
};

}  // namespace bw
