#include "app/check/ContentCheck.h"

#include <string>
#include <vector>

#include "app/check/LayoutCheck.h"
#include "app/check/SpriteSetCheck.h"
#include "core/GameManager.h"
#include "core/SceneTable.h"

namespace bw {
namespace {

void printLine(std::FILE* f, const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), f);
  std::fputc('\n', f);
}

// The scene's findings, each a line "<file>: <finding>".
std::vector<std::string> sceneFindings(SceneLibrary& library, const SceneEntry& e) {
  const std::string file(e.file);
  std::vector<std::string> lines;
  for (const std::string& name : library.missingNames(e.buildIndex))
    lines.push_back(file + ": missing \"" + name + "\"");
  for (const std::string& f : numberedNamesFindings(library, e.buildIndex, numberedNamesRules()))
    lines.push_back(file + ": " + f);
  const LayoutResult layout = LayoutCheck::play(library, e.buildIndex);
  for (const std::string& f : layout.findings)
    lines.push_back(file + ": " + f);
  // A scene the player cannot take to its next load cannot be played through by a child
  // following its hints either, as far as the check can tell: that is a finding.
  if (!layout.note.empty()) lines.push_back(file + ": not finished by the player: " + layout.note);
  return lines;
}

}  // namespace

int checkContent(SceneLibrary& library, std::FILE* out, std::FILE* /*err*/) {
  // Each scene is played as a run of its own would start it: from the state the check began
  // with (fresh, or as --set left it), not from where the scene before left it.
  const GameManager start = GameManager::Instance();
  bool found = false;
  for (const SceneEntry& e : sceneTable()) {
    GameManager::Instance() = start;
    for (const std::string& line : sceneFindings(library, e)) {
      printLine(out, line);
      found = true;
    }
  }
  GameManager::Instance() = start;
  if (found) return 1;
  printLine(out, "content ok");
  return 0;
}

}  // namespace bw
