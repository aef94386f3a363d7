# kv_warnings(target): the warning set every target of ours compiles with.
option(KV_WERROR "Treat warnings as errors" OFF)
function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
