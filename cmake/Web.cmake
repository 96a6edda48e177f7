# The browser build (Emscripten): the game as index.html + index.js (the loader) + index.wasm,
# with the assets and the font packed into index.data. The libraries come from
# scripts/web-deps.sh (found through CMAKE_PREFIX_PATH and pkg-config); none of Emscripten's
# own ports are used.

set(BW_WEB_OUTPUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set(BW_WEB_FONT "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf" CACHE FILEPATH
    "The font packed with the page, at the same path as on a desktop")
set(BW_WEB_DIR "${CMAKE_SOURCE_DIR}/src/platform/web")

# The page with its start (the loading bar, which runs before the loader arrives) and the turn
# picture written into it, so neither waits for a file of its own.
file(READ "${BW_WEB_DIR}/loading.js" BW_LOADING_SCRIPT)
file(READ "${BW_WEB_DIR}/turn-device.svg" BW_TURN_PICTURE)
configure_file("${BW_WEB_DIR}/shell.html" "${CMAKE_BINARY_DIR}/web/shell.html" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${BW_WEB_DIR}/loading.js" "${BW_WEB_DIR}/turn-device.svg")
set(BW_WEB_PAGE_PARTS "${BW_WEB_DIR}/turn.js" "${BW_WEB_DIR}/page.js")

set_target_properties(busworkshop PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${BW_WEB_OUTPUT}")
target_link_options(busworkshop PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAX_WEBGL_VERSION=2
  # The page starts the game itself (platform/web/loading.js).
  "-sEXPORTED_RUNTIME_METHODS=['callMain']"
  # SDL's audio calls these runtime functions, which the linker does not see it use.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${BW_WEB_DIR}/library-funcs.json"
  -sMINIFY_HTML=0  # the packaged minifier step fails; the page is small anyway
  "SHELL:--shell-file ${CMAKE_BINARY_DIR}/web/shell.html"
  "SHELL:--pre-js ${BW_WEB_DIR}/turn.js"
  "SHELL:--pre-js ${BW_WEB_DIR}/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BW_WEB_FONT}@${BW_WEB_FONT}")
set_property(TARGET busworkshop APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_BINARY_DIR}/web/shell.html" ${BW_WEB_PAGE_PARTS})
# The loading bar weighs the two downloads by their sizes, written into the page once both
# files exist.
add_custom_command(TARGET busworkshop POST_BUILD
  COMMAND "${CMAKE_COMMAND}" "-DPAGE_DIR=${BW_WEB_OUTPUT}"
          -P "${CMAKE_SOURCE_DIR}/cmake/WebPageSizes.cmake"
  VERBATIM)
