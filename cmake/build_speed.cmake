# Build time. Unity builds compile each library and test binary in a few large
# units instead of one per file: every unit parses the same heavy headers
# (GoogleTest, nlohmann-json, GLM, fmt) and instantiates the same templates,
# so fewer units cost less than half as much. Names in anonymous namespaces
# must therefore be unique within a library (and within a test folder).
# -DCMAKE_UNITY_BUILD=OFF builds file by file. The web build's SDL keeps to
# files: its C sources share private names across files (cmake/web/sdl2.cmake).
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# lld links the large debug binaries several times faster than GNU ld.
option(KORVO_LLD "Link with lld when it is installed" ON)
if(KORVO_LLD AND NOT EMSCRIPTEN)  # emscripten brings its own wasm linker
  find_program(KORVO_LLD_PATH NAMES ld.lld)
  if(KORVO_LLD_PATH)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Disk. A clean clone builds several trees of large test binaries; their debug
# sections are compressed (about a third of their size), in the objects as in
# the linked binaries. Debuggers and the sanitizers' symbolizer read them.
if(NOT EMSCRIPTEN)
  add_compile_options(-gz)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()
