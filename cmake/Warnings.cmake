# kv_warnings(target): the warning set every target of ours compiles with.
option(KV_WERROR "Treat warnings as errors" OFF)
function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # Some records keep members that nothing reads yet (the layouts are fixed); only clang
  # (the fuzz build) warns about those.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wno-unused-private-field)
  endif()
  if(KV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
