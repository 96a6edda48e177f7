#include <cstdio>

#include "app/run/Runner.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <vector>

// A page has no command line: the page's query stands for it, each `name` or `name=value`
// becoming `--name` or `--name value` (`?trace` gives `--trace`), after the packed assets.
int main() {
  const std::string query = emscripten_run_script_string("location.search.substring(1)");
  // Kept for the whole run: the browser's frame loop goes on after main has given up control.
  static std::vector<std::string> args = {"busworkshop", "--assets", "/assets"};
  std::size_t at = 0;
  while (at < query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(at, end - at);
    at = end + 1;
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    args.push_back("--" + item.substr(0, eq));
    if (eq != std::string::npos) args.push_back(item.substr(eq + 1));
  }
  static std::vector<const char*> argv;
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  return bw::runApplication(static_cast<int>(argv.size()), argv.data(), stdout, stderr);
}
#else
int main(int argc, char** argv) {
  return bw::runApplication(argc, argv, stdout, stderr);
}
#endif
