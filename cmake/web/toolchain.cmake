# The web build: Debian's emscripten through the wrappers beside this file,
# which give every compile and link the writable cache of scripts/web-env.
set(KORVO_WEB_BIN ${CMAKE_CURRENT_LIST_DIR}/bin)
set(CMAKE_C_COMPILER ${KORVO_WEB_BIN}/emcc CACHE FILEPATH "")
set(CMAKE_CXX_COMPILER ${KORVO_WEB_BIN}/em++ CACHE FILEPATH "")
set(CMAKE_AR ${KORVO_WEB_BIN}/emar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KORVO_WEB_BIN}/emranlib CACHE FILEPATH "")
# The platform file asks em-config for the cache directory at configure time.
execute_process(COMMAND ${KORVO_WEB_BIN}/em-config CACHE OUTPUT_VARIABLE korvo_em_cache
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ENV{EM_CACHE} ${korvo_em_cache})
get_filename_component(korvo_em_config ${korvo_em_cache}/../emscripten.config ABSOLUTE)
set(ENV{EM_CONFIG} ${korvo_em_config})
set(ENV{NODE_PATH} /usr/share/nodejs)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
