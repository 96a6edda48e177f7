# Writes the sizes of index.data and index.wasm into index.html, where the loading bar reads
# them (run after each link: cmake -DPAGE_DIR=<the page's folder> -P WebPageSizes.cmake).
file(SIZE "${PAGE_DIR}/index.data" data_bytes)
file(SIZE "${PAGE_DIR}/index.wasm" wasm_bytes)
file(READ "${PAGE_DIR}/index.html" page)
string(REGEX REPLACE "data-data-bytes=\"[0-9]+\"" "data-data-bytes=\"${data_bytes}\"" page "${page}")
string(REGEX REPLACE "data-wasm-bytes=\"[0-9]+\"" "data-wasm-bytes=\"${wasm_bytes}\"" page "${page}")
file(WRITE "${PAGE_DIR}/index.html" "${page}")
