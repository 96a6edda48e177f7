#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenefile/GameBehaviours.h"
#include "engine/BehaviourRegistry.h"

namespace bw {
namespace {

std::vector<std::string> tableRows(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| `", 0) == 0) rows.push_back(line);
  }
  return rows;
}

std::string quoted(std::string_view name) {
  return "`" + std::string(name) + "`";
}

// The row whose first cell names the class (a cell may name several, comma-separated).
const std::string* rowOf(const std::vector<std::string>& rows, std::string_view cls) {
  for (const std::string& row : rows) {
    const std::string firstCell = row.substr(0, row.find('|', 1));
    if (firstCell.find(quoted(cls)) != std::string::npos) return &row;
  }
  return nullptr;
}

// A newcomer writing a scene file reads docs/scene-files.md for what a file may name: every
// behaviour class the game registers, and each of its fields, must be in its table.
TEST(SceneFileDocs, NameEveryBehaviourASceneFileMayUseWithEachOfItsFields) {
  BehaviourRegistry registry;
  registerGameBehaviours(registry);
  const std::vector<std::string> rows =
      tableRows(std::string(BW_SOURCE_ASSETS) + "/../docs/scene-files.md");
  ASSERT_FALSE(rows.empty());
  std::ostringstream missing;
  for (std::string_view cls : registry.names()) {
    const std::string* row = rowOf(rows, cls);
    const auto made = registry.find(cls)->make();
    std::string lacks;
    for (const FieldInfo& field : made->fieldInfos()) {
      if (row == nullptr || row->find(quoted(field.name), row->find('|', 1)) == std::string::npos)
        lacks += " " + std::string(field.name) + ":" + std::string(fieldTypeName(field.type));
    }
    if (row == nullptr)
      missing << "\n  no row for " << cls << ", fields" << lacks;
    else if (!lacks.empty())
      missing << "\n  " << cls << " lacks" << lacks;
  }
  EXPECT_TRUE(missing.str().empty()) << "docs/scene-files.md:" << missing.str();
}

}  // namespace
}  // namespace bw
