# Warning flags and sanitizers for the project's own targets (never for third-party code).
# The heavy third-party headers most of our files include, parsed once per target instead of
# once per file (a large part of a clean build's time).
option(MB_PCH "Precompile the heavy third-party headers (the sanitized CI build)" OFF)

function(mb_our_target target)
  if(MB_PCH)
    target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map>
                                                <optional> <variant>)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -pedantic -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports impossible overlaps inside std::string concatenation (a known false
    # positive); the warning stays on for every other compiler.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(MB_FUZZ)
    # Fuzzing builds use clang, whose warnings differ from the compiler the project is kept
    # clean with; they are shown but do not stop the build.
    target_compile_options(${target} PRIVATE -Wno-error -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(MB_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
