add_library(korvo_warnings INTERFACE)
add_library(korvo::warnings ALIAS korvo_warnings)
target_compile_options(korvo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  $<$<BOOL:${KORVO_WERROR}>:-Werror>)

if(KORVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
