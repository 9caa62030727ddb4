# korvo_library(NAME DIR): a static library of every .cpp under DIR. A file
# named *_web.cpp is the browser's version of a platform piece and
# *_desktop.cpp the desktop's; each build takes only its own.
function(korvo_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "_desktop\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_web\\.cpp$")
  endif()
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE korvo::warnings)
endfunction()

# korvo_test_code(TARGET): how test code itself is compiled. In the optimised
# tree as the player is, but with line tables only: full debug info is a third
# of an optimised test unit's compile, and a failing test needs only file and
# line. In the debug tree at -O0: the code under test is built at -Og, where
# it runs fast enough to test, and the test bodies compile 1.3x faster without.
function(korvo_test_code target)
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${target} PRIVATE -g1)
  elseif(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# korvo_test_suite(DIR LIBRARY): one test executable per folder of tests,
# every *_test.cpp in it, each GoogleTest case its own ctest entry so that
# ctest -j runs them in parallel.
function(korvo_test_suite dir library)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB support CONFIGURE_DEPENDS ${dir}/*_support.cpp)
  add_executable(${name} ${sources} ${support})
  target_link_libraries(${name} PRIVATE ${library} korvo_test_support GTest::gtest GTest::gmock GTest::gtest_main korvo::warnings)
  korvo_test_code(${name})
  add_dependencies(korvo_unit_tests ${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS unit ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=2")
endfunction()
