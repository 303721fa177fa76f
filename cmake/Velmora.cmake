# velmora_folder_library(NAME [GLOB patterns...] [EXCLUDE regex] [DEPS ...])
# Builds the static library NAME from every .cpp of the calling folder (not
# its subfolders named tests).  A folder without sources yet gives an
# interface library, so later folders can depend on it already.
function(velmora_folder_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;GLOB" ${ARGN})
  if(ARG_GLOB)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_GLOB})
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# velmora_numeric_target(NAME): the numeric libraries are built with -O3 in
# the optimised configurations, so that element-wise loops over sample
# blocks are vectorised (GCC's -O2 vectorises only loops of a known count).
function(velmora_numeric_target name)
  get_target_property(type ${name} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O3>)
  endif()
endfunction()
