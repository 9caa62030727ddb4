# Every third-party package comes from Debian (scripts/bootstrap installs them).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Bullet in single precision on purpose: Debian's bullet.pc and the float64
# CMake file select the double-precision build, whose btScalar would not
# match headers compiled without BT_USE_DOUBLE_PRECISION.
find_path(BULLET_INCLUDE btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
find_library(BULLET_DYNAMICS BulletDynamics REQUIRED)
find_library(BULLET_COLLISION BulletCollision REQUIRED)
find_library(BULLET_LINEARMATH LinearMath REQUIRED)
# Debian's libstb carries the stb_image, stb_image_write and stb_truetype implementations.
find_library(STB_LIBRARY stb REQUIRED)

add_library(korvo_deps INTERFACE)
add_library(korvo::deps ALIAS korvo_deps)
target_include_directories(korvo_deps SYSTEM INTERFACE ${BULLET_INCLUDE} /usr/include/stb)
target_link_libraries(korvo_deps INTERFACE
  SDL2::SDL2 PkgConfig::EPOXY glm::glm nlohmann_json::nlohmann_json fmt::fmt
  ${BULLET_DYNAMICS} ${BULLET_COLLISION} ${BULLET_LINEARMATH} ${STB_LIBRARY} Threads::Threads)
target_compile_definitions(korvo_deps INTERFACE
  GLM_FORCE_DEPTH_ZERO_TO_ONE=0 GLM_ENABLE_EXPERIMENTAL
  KORVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
