# cmake -DSOURCE_DIR=root -DLAYERS=shell,reference,... [-DSTAMP=file]
#       -P check_includes.cmake
#
# The direction of every include in the three source areas under root:
# platform/ includes only platform/; desktop/ and conduit-config/ include
# their own area and platform/, never each other. Inside desktop/ the
# windows' folders stand in layers, listed from the floor up: a file of one
# layer may include files of its own layer and of the layers below it, never
# of one above. Every include is resolved as the compiler finds it: a quoted
# name first beside the including file, then from root (the one include
# folder); an angled name from root. So "../app/MainForm.h" counts as
# desktop/app as much as "desktop/app/MainForm.h" does, and
# "../../desktop/shell/x.h" from platform/ as desktop/. Every offending line
# is listed, then the check fails; when all is well, STAMP (if given) is
# written.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "check_includes.cmake needs SOURCE_DIR and LAYERS")
endif()
string(REPLACE "," ";" LAYERS "${LAYERS}")
cmake_path(SET root NORMALIZE "${SOURCE_DIR}/")

set(areas platform desktop conduit-config)
# What each area may include besides itself.
set(allowed_platform "")
set(allowed_desktop platform)
set(allowed_conduit-config platform)

# The area and the desktop layer of an absolute, normalised path; "" where
# it stands in none.
function(place_of path area_out layer_out)
  set(area "")
  set(layer "")
  cmake_path(IS_PREFIX root "${path}" NORMALIZE inside)
  if(inside)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${root}" OUTPUT_VARIABLE rel)
    if(rel MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST areas)
      set(area ${CMAKE_MATCH_1})
    endif()
    if(rel MATCHES "^desktop/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST LAYERS)
      set(layer ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${area_out} "${area}" PARENT_SCOPE)
  set(${layer_out} "${layer}" PARENT_SCOPE)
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

# The layers below each desktop layer.
set(below "")
foreach(layer ${LAYERS})
  set(below_${layer} ${below})
  list(APPEND below ${layer})
endforeach()

set(findings "")
foreach(area ${areas})
  file(GLOB_RECURSE sources "${root}${area}/*.cpp" "${root}${area}/*.h")
  foreach(src ${sources})
    place_of("${src}" own_area layer)
    cmake_path(RELATIVE_PATH src BASE_DIRECTORY "${root}" OUTPUT_VARIABLE rel)
    file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${lines})
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(form "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      resolve_include("${src}" "${form}" "${name}" targets)
      foreach(target ${targets})
        place_of("${target}" used_area used_layer)
        if(used_area AND NOT used_area STREQUAL area AND NOT used_area IN_LIST allowed_${area})
          string(APPEND findings "\n  ${rel}: ${area} may not include ${used_area} (${name})")
          break()
        endif()
        if(layer AND used_layer AND NOT used_layer STREQUAL layer
           AND NOT used_layer IN_LIST below_${layer})
          string(APPEND findings
                 "\n  ${rel}: desktop/${layer} may not include desktop/${used_layer} (${name})")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(findings)
  string(JOIN ", " order ${LAYERS})
  message(FATAL_ERROR "Includes against the direction of the sources (platform/ below "
                      "desktop/ and conduit-config/, which never include each other; the "
                      "desktop layers ${order}, each using only the ones before it):${findings}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
