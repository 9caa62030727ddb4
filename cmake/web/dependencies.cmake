# The web build's dependencies: SDL2 and Bullet compiled from third_party/,
# the header-only libraries from Debian's packages, WebGL2 from emscripten.
# Nothing here is part of the native build.
# Exceptions on: without them the save recovery's catches would abort.
# WebAssembly's own exceptions, not emscripten's JavaScript ones: those route
# every call that has a destructor to run through a JavaScript trampoline
# (about half of the boot's calls crossed into JavaScript and back).
# Wasm tail calls carry clang 14's symmetric transfer between coroutines.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)

include(${CMAKE_CURRENT_LIST_DIR}/sdl2.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/bullet.cmake)

# Debian's headers are exposed one folder at a time: the whole of
# /usr/include would shadow emscripten's libc.
set(korvo_host_headers ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${korvo_host_headers})
foreach(dir glm nlohmann fmt CLI)
  file(CREATE_LINK /usr/include/${dir} ${korvo_host_headers}/${dir} SYMBOLIC)
endforeach()
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/third_party/SDL2/include ${korvo_host_headers}/SDL2 SYMBOLIC)
foreach(header stb_image.h stb_image_write.h stb_truetype.h)
  file(CREATE_LINK /usr/include/stb/${header} ${korvo_host_headers}/${header} SYMBOLIC)
endforeach()

add_library(korvo_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb.c)
target_include_directories(korvo_stb SYSTEM PRIVATE ${korvo_host_headers})
target_compile_options(korvo_stb PRIVATE -w)

add_library(korvo_deps INTERFACE)
add_library(korvo::deps ALIAS korvo_deps)
target_include_directories(korvo_deps SYSTEM INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include ${korvo_host_headers})
target_link_libraries(korvo_deps INTERFACE korvo_sdl2 korvo_bullet_BulletDynamics korvo_stb)
target_compile_definitions(korvo_deps INTERFACE
  GLM_FORCE_DEPTH_ZERO_TO_ONE=0 GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY
  KORVO_SOURCE_DIR="")

# CLI11 is header-only; the native build's target name is kept.
add_library(CLI11_headers INTERFACE)
add_library(CLI11::CLI11 ALIAS CLI11_headers)
