# Writes the page's service worker (sw.js) for the files in PAGE_DIR as they are now: each
# game file with its SHA-256, and the cache named by a hash of them all, so any change to any
# file is a new cache (run after each link, once the page is complete:
# cmake -DPAGE_DIR=<the page's folder> -P WebOffline.cmake).
set(files index.html index.js index.wasm index.data manifest.webmanifest
          icon-192.png icon-512.png icon-maskable-512.png)
set(list "")
set(listing "")
foreach(name IN LISTS files)
  if(NOT EXISTS "${PAGE_DIR}/${name}")
    message(FATAL_ERROR "WebOffline: ${PAGE_DIR}/${name} is missing")
  endif()
  file(SHA256 "${PAGE_DIR}/${name}" hash)
  string(APPEND list "\n  '${name}': '${hash}',")
  string(APPEND listing "${name} ${hash}\n")
endforeach()
string(SHA256 build_hash "${listing}")
string(SUBSTRING "${build_hash}" 0 16 build_hash)
set(BW_CACHE_NAME "busworkshop-${build_hash}")
set(BW_CACHE_FILES "{${list}\n}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/../src/platform/web/service-worker.js"
               "${PAGE_DIR}/sw.js" @ONLY)
