# SDL2 for the browser, built from third_party/SDL2 with its own
# include/SDL_config_emscripten.h: only the emscripten back ends and the
# generic code they sit on (no threads, no dynamic API, no HIDAPI).
set(sdl ${PROJECT_SOURCE_DIR}/third_party/SDL2)
set(korvo_sdl_dirs
  src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten src/cpuinfo src/dynapi
  src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick
  src/joystick/emscripten src/libm src/loadso/dlopen src/locale src/locale/emscripten src/misc
  src/misc/emscripten src/power src/power/emscripten src/render src/render/opengles2 src/render/software
  src/sensor src/sensor/dummy src/stdlib src/thread src/thread/generic src/timer src/timer/unix src/video
  src/video/emscripten src/video/yuv2rgb)
set(korvo_sdl_sources "")
foreach(dir ${korvo_sdl_dirs})
  file(GLOB found CONFIGURE_DEPENDS ${sdl}/${dir}/*.c)
  list(APPEND korvo_sdl_sources ${found})
endforeach()
add_library(korvo_sdl2 STATIC ${korvo_sdl_sources})
target_include_directories(korvo_sdl2 SYSTEM PUBLIC ${sdl}/include)
target_include_directories(korvo_sdl2 PRIVATE ${sdl}/src ${sdl}/src/video/khronos)
target_compile_options(korvo_sdl2 PRIVATE -w)
