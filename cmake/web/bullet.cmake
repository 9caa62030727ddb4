# Bullet for the browser, from third_party/bullet: the three libraries the
# engine links natively, in single precision like Debian's build, as unity
# batches (a fifth of the file-by-file time). third_party/ keeps only the
# parts the engine links: no multibody, MLCP, vehicle, character, GImpact or
# multithreaded world.
set(bullet ${PROJECT_SOURCE_DIR}/third_party/bullet/src)
foreach(part LinearMath BulletCollision BulletDynamics)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${bullet}/${part}/*.cpp)
  add_library(korvo_bullet_${part} STATIC ${found})
  target_include_directories(korvo_bullet_${part} SYSTEM PUBLIC ${bullet})
  target_compile_options(korvo_bullet_${part} PRIVATE -w)
endforeach()
target_link_libraries(korvo_bullet_BulletCollision PUBLIC korvo_bullet_LinearMath)
target_link_libraries(korvo_bullet_BulletDynamics PUBLIC korvo_bullet_BulletCollision)
