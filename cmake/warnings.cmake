# The compiler warnings of the whole tree, in one place. Every warning fails
# the build (QXR_WERROR, on by default, so a developer's build and CI's agree;
# turn it off to try a newer compiler). Headers of Qt and the other libraries
# come in as system headers (imported targets, nlohmann/json's SYSTEM root),
# so only our own code is warned about.
option(QXR_WERROR "Treat compiler warnings as errors" ON)

add_compile_options(-Wall -Wextra "$<$<COMPILE_LANGUAGE:CXX>:-Wshadow;-Wnon-virtual-dtor;-Wold-style-cast>")
if(QXR_WERROR)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Werror>")
  # MinGW's GCC 12 reports a false overlap inside libstdc++ where "text" + std::string is inlined
  # (GCC bug 105651, fixed in 13): it stays a warning there.
  if(MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-error=restrict>")
  endif()
endif()

# The store and the library convert between sizes, counts and stored
# integers of fixed width all the time: there every narrowing or change of
# sign is written out.
function(qxr_strict_conversions)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-Wconversion;-Wsign-conversion>")
  endforeach()
endfunction()
