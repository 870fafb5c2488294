# A static library for the target system from a prefix of its own (the
# folder with include/ and lib/), such as scripts/build-qt-mingw.sh makes:
# an imported target `target` for <prefix>/lib/lib<name>.a with the prefix's
# headers, which must hold `header`.
function(tabrino_prefix_library target prefix header name)
  find_path(${target}_INCLUDE_DIR ${header} PATHS ${prefix}/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  find_library(${target}_LIBRARY NAMES ${name} lib${name} PATHS ${prefix}/lib
               NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${${target}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${${target}_INCLUDE_DIR})
endfunction()
