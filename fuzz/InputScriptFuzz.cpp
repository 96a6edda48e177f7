// Feeds arbitrary text to the input-script parser: it must refuse or accept, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<bw::InputAction> actions;
  const std::optional<std::string> error = bw::parseInputScript(text, "fuzz.txt", actions);
  // A refusal is one line.
  if (error && error->find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
