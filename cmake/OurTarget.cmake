# Warning flags and sanitizers for the project's own targets (never for third-party code).
function(mb_our_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -pedantic -Werror)
  if(MB_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
