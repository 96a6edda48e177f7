# One ctest label per scene, so `ctest -L welding` runs that scene's tests. Each row is a label
# and the test suites (gtest filter patterns) of that scene's test file. ctest -L takes a regular
# expression, so no label is a part of another (panel welding is "panels").
set(BW_SCENE_TEST_LABELS
  "menu=MainMenuTest.*"
  "scrapyard=Scrapyard*"
  "cutting=Cutting*"
  "drilling=Drilling*"
  "welding=Welding*"
  "panels=PanelWelding*"
  "engine=EngineTest.*"
  "puzzle=PartsPuzzle*"
  "paint=PaintTest.*"
  "tyres=Tyres*"
  "road=RoadRunner*"
  "finale=Finale*:*/Finale*")

# Registers the tests of `target`: each scene's suites under its label, and every other test
# once, unlabelled. The filters are disjoint, so no test is registered twice.
function(bw_discover_tests_by_scene target)
  set(rest "")
  foreach(row IN LISTS BW_SCENE_TEST_LABELS)
    string(REPLACE "=" ";" parts "${row}")
    list(GET parts 0 label)
    list(GET parts 1 filter)
    gtest_discover_tests(${target} ${ARGN} TEST_FILTER "${filter}"
                         PROPERTIES LABELS ${label} ${BW_TEST_PROPERTIES})
    string(APPEND rest ":${filter}")
  endforeach()
  string(SUBSTRING "${rest}" 1 -1 rest)
  gtest_discover_tests(${target} ${ARGN} TEST_FILTER "-${rest}" PROPERTIES ${BW_TEST_PROPERTIES})
endfunction()
