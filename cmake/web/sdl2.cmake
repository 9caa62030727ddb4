# SDL2 for the browser, built from third_party/SDL2 with its own
# include/SDL_config_emscripten.h: only the emscripten back ends and the
# generic code they sit on (no threads, no dynamic API, no HIDAPI).
#
# The engine draws with its own GL and uses no SDL renderer, surface blits
# or YUV conversion: SDL_RENDER_DISABLED and SDL_LEAN_AND_MEAN compile those
# out (the renderer's API stays and fails), which halves SDL's compile time.
# The C math fallbacks (src/libm) are not needed either: the config names
# every function of emscripten's libc.
set(sdl ${PROJECT_SOURCE_DIR}/third_party/SDL2)
set(korvo_sdl_dirs
  src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten src/cpuinfo src/dynapi
  src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick
  src/joystick/emscripten src/loadso/dlopen src/locale src/locale/emscripten src/misc
  src/misc/emscripten src/power src/power/emscripten src/render
  src/sensor src/sensor/dummy src/stdlib src/thread src/thread/generic src/timer src/timer/unix src/video
  src/video/emscripten)
set(korvo_sdl_sources "")
foreach(dir ${korvo_sdl_dirs})
  file(GLOB found CONFIGURE_DEPENDS ${sdl}/${dir}/*.c)
  list(APPEND korvo_sdl_sources ${found})
endforeach()
add_library(korvo_sdl2 STATIC ${korvo_sdl_sources})
target_include_directories(korvo_sdl2 SYSTEM PUBLIC ${sdl}/include)
target_include_directories(korvo_sdl2 PRIVATE ${sdl}/src ${sdl}/src/video/khronos)
target_compile_definitions(korvo_sdl2 PRIVATE SDL_RENDER_DISABLED=1 SDL_LEAN_AND_MEAN=1)
target_compile_options(korvo_sdl2 PRIVATE -w)
# The generic files compile as one unit per folder (the compiler driver's
# start-up costs more than most of them). Folders do not share a unit: each
# subsystem defines its own _THIS. Each back end declares the same private
# types as its siblings (SDL_PrivateAudioData…) and so compiles alone.
set_target_properties(korvo_sdl2 PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
foreach(source ${korvo_sdl_sources})
  get_filename_component(folder ${source} DIRECTORY)
  if(folder MATCHES "/src/[a-z]+/[a-z0-9]+$")
    set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  else()
    file(RELATIVE_PATH group ${sdl} ${folder})
    string(MAKE_C_IDENTIFIER ${group} group)
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
  endif()
endforeach()
