# cmake -DSOURCE_DIR=root -DLAYERS=shell,reference,... [-DSTAMP=file]
#       -P check_layers.cmake
#
# The windows' folders under root/desktop stand in layers, listed from the
# floor up; a file of one layer may include files of its own layer and of
# the layers below it, never of one above. Every include is resolved as the
# compiler finds it: a quoted name first beside the including file, then
# from root (the one include folder); an angled name from root. So
# "../app/MainForm.h" counts as desktop/app as much as "desktop/app/MainForm.h"
# does. Every offending line is listed, then the check fails; when all is
# well, STAMP (if given) is written.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "check_layers.cmake needs SOURCE_DIR and LAYERS")
endif()
string(REPLACE "," ";" LAYERS "${LAYERS}")
cmake_path(SET root NORMALIZE "${SOURCE_DIR}/")

# The layer of an absolute, normalised path, or "" outside the layers.
function(layer_of path out)
  set(layer "")
  cmake_path(IS_PREFIX root "${path}" NORMALIZE inside)
  if(inside)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${root}" OUTPUT_VARIABLE rel)
    if(rel MATCHES "^desktop/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST LAYERS)
      set(layer ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The files an include line may reach: the first candidate that exists, or
# every candidate when none does (the compiler will complain about it).
function(resolve_include file form name out)
  cmake_path(GET file PARENT_PATH dir)
  set(candidates "")
  if(form STREQUAL "\"")
    list(APPEND candidates "${dir}/${name}")
  endif()
  list(APPEND candidates "${root}${name}")
  set(found "")
  foreach(c ${candidates})
    cmake_path(NORMAL_PATH c)
    if(EXISTS "${c}")
      set(found "${c}")
      break()
    endif()
  endforeach()
  if(found)
    set(${out} "${found}" PARENT_SCOPE)
    return()
  endif()
  set(normalised "")
  foreach(c ${candidates})
    cmake_path(NORMAL_PATH c)
    list(APPEND normalised "${c}")
  endforeach()
  set(${out} "${normalised}" PARENT_SCOPE)
endfunction()

set(findings "")
set(below "")
foreach(layer ${LAYERS})
  file(GLOB_RECURSE sources "${root}desktop/${layer}/*.cpp" "${root}desktop/${layer}/*.h")
  foreach(src ${sources})
    file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${lines})
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(form "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      resolve_include("${src}" "${form}" "${name}" targets)
      foreach(target ${targets})
        layer_of("${target}" used)
        if(used AND NOT used STREQUAL layer AND NOT used IN_LIST below)
          cmake_path(RELATIVE_PATH src BASE_DIRECTORY "${root}" OUTPUT_VARIABLE rel)
          string(APPEND findings
                 "\n  ${rel}: desktop/${layer} may not include desktop/${used} (${name})")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(APPEND below ${layer})
endforeach()

if(findings)
  string(JOIN ", " order ${LAYERS})
  message(FATAL_ERROR "Includes against the layers (${order}, each using only the ones "
                      "before it):${findings}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
