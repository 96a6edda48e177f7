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
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${BW_WEB_DIR}/loading.js" "${BW_WEB_DIR}/turn-device.svg")
set(BW_WEB_PAGE_PARTS "${BW_WEB_DIR}/turn.js" "${BW_WEB_DIR}/page.js" "${BW_WEB_DIR}/offline.js")

# The installed app: its manifest, coloured as the menu's sky (the top of the menu background's
# sky), which is also the page's own colour before the game draws, and its icons.
set(BW_MENU_PICTURE "${CMAKE_SOURCE_DIR}/assets/sprites/backgrounds/menu.svg")
file(READ "${BW_MENU_PICTURE}" menu_picture)
if(NOT menu_picture MATCHES "id=\"sky\"[^>]*><stop offset=\"0\" stop-color=\"(#[0-9A-Fa-f]+)\"")
  message(FATAL_ERROR "no sky gradient in ${BW_MENU_PICTURE}")
endif()
set(BW_SKY_COLOUR "${CMAKE_MATCH_1}")
configure_file("${BW_WEB_DIR}/manifest.webmanifest" "${CMAKE_BINARY_DIR}/web/manifest.webmanifest"
               @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${BW_MENU_PICTURE}")
set(BW_WEB_ICONS "${CMAKE_SOURCE_DIR}/dist/icons/192.png" "${CMAKE_SOURCE_DIR}/dist/icons/512.png"
    "${CMAKE_SOURCE_DIR}/dist/icons/maskable-512.png")
configure_file("${BW_WEB_DIR}/shell.html" "${CMAKE_BINARY_DIR}/web/shell.html" @ONLY)

set_target_properties(busworkshop PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${BW_WEB_OUTPUT}")
target_link_options(busworkshop PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAX_WEBGL_VERSION=2
  # SDL's renderer asks for no WebGL extension: enabling all of them slowed the start.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # The page starts the game itself (platform/web/loading.js).
  "-sEXPORTED_RUNTIME_METHODS=['callMain']"
  # SDL's audio calls these runtime functions, which the linker does not see it use.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${BW_WEB_DIR}/library-funcs.json"
  -sMINIFY_HTML=0  # the packaged minifier step fails; the page is small anyway
  "SHELL:--shell-file ${CMAKE_BINARY_DIR}/web/shell.html"
  "SHELL:--pre-js ${BW_WEB_DIR}/turn.js"
  "SHELL:--pre-js ${BW_WEB_DIR}/page.js"
  "SHELL:--pre-js ${BW_WEB_DIR}/offline.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${BW_WEB_FONT}@${BW_WEB_FONT}")
set_property(TARGET busworkshop APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_BINARY_DIR}/web/shell.html" ${BW_WEB_PAGE_PARTS}
  "${CMAKE_BINARY_DIR}/web/manifest.webmanifest" ${BW_WEB_ICONS}
  "${BW_WEB_DIR}/service-worker.js" "${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake")
# The loading bar weighs the two downloads by their sizes, written into the page once both
# files exist. Then the app's manifest and icons go beside it, and last the service worker,
# which names the finished files by their hashes.
add_custom_command(TARGET busworkshop POST_BUILD
  COMMAND "${CMAKE_COMMAND}" "-DPAGE_DIR=${BW_WEB_OUTPUT}"
          -P "${CMAKE_SOURCE_DIR}/cmake/WebPageSizes.cmake"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_BINARY_DIR}/web/manifest.webmanifest"
          "${BW_WEB_OUTPUT}/manifest.webmanifest"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/dist/icons/192.png"
          "${BW_WEB_OUTPUT}/icon-192.png"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/dist/icons/512.png"
          "${BW_WEB_OUTPUT}/icon-512.png"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/dist/icons/maskable-512.png"
          "${BW_WEB_OUTPUT}/icon-maskable-512.png"
  COMMAND "${CMAKE_COMMAND}" "-DPAGE_DIR=${BW_WEB_OUTPUT}"
          -P "${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake"
  VERBATIM)
