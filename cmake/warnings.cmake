add_library(korvo_warnings INTERFACE)
add_library(korvo::warnings ALIAS korvo_warnings)
target_compile_options(korvo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  $<$<BOOL:${KORVO_WERROR}>:-Werror>
  # In a unity unit GCC takes every source for a header and flags the
  # anonymous-namespace types that coroutine frames hold.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:${CMAKE_UNITY_BUILD}>>:-Wno-subobject-linkage>)

if(KORVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Position-dependent: in a position-independent binary every sanitizer
  # check site's descriptor needs a load-time relocation, a quarter of each
  # test binary's size.
  add_compile_options(-fno-pie)
  add_link_options(-no-pie)
endif()
