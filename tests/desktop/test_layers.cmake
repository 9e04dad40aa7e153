# cmake -DCHECK=desktop/check_layers.cmake -DWORK=folder -P test_layers.cmake
#
# Plants includes in small trees of the desktop layers and runs the layer
# check on each: what it must let through, and what it must refuse, with the
# offending file named.

cmake_minimum_required(VERSION 3.25)

set(layers shell,reference,rounds,statistics,app)
set(failures "")

# layer_case(name expect [file|line ...]): a fresh tree in which every
# listed file exists and holds its lines (a file named twice gets both), then
# the check. expect is PASS, or a text the check's refusal must contain.
function(layer_case name expect)
  set(tree "${WORK}/${name}")
  string(REPLACE " " "_" tree "${tree}")
  file(REMOVE_RECURSE "${tree}")
  foreach(entry ${ARGN})
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} path)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${entry}" ${from} -1 line)
    file(APPEND "${tree}/${path}" "${line}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS=${layers}
                          -DSTAMP=${tree}/checked -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "PASS")
    if(NOT rc EQUAL 0 OR NOT EXISTS "${tree}/checked")
      string(APPEND failures "\n${name}: refused, expected to pass:\n${out}")
    endif()
  elseif(rc EQUAL 0 OR EXISTS "${tree}/checked")
    string(APPEND failures "\n${name}: passed, expected a refusal with \"${expect}\"")
  else()
    string(FIND "${out}" "${expect}" at)
    if(at LESS 0)
      string(APPEND failures "\n${name}: refusal without \"${expect}\":\n${out}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The files every tree starts from: one header per layer.
set(floor
  "desktop/shell/floor.h|#pragma once"
  "desktop/reference/reference.h|#pragma once"
  "desktop/rounds/rounds.h|#pragma once"
  "desktop/statistics/statistics.h|#pragma once"
  "desktop/app/MainForm.h|#pragma once")

layer_case("downward and own layer" PASS ${floor}
  "desktop/app/MainForm.cpp|#include \"desktop/app/MainForm.h\""
  "desktop/app/MainForm.cpp|#include \"desktop/shell/floor.h\""
  "desktop/app/MainForm.cpp|#include \"../statistics/statistics.h\""
  "desktop/app/MainForm.cpp|#include <QString>"
  "desktop/rounds/core/saving.cpp|#include \"../../reference/reference.h\""
  "desktop/rounds/core/saving.cpp|#include \"../rounds.h\""
  "desktop/shell/floor.cpp|#include \"floor.h\"")
layer_case("a subfolder named like a higher layer" PASS ${floor}
  "desktop/shell/app/names.h|#pragma once"
  "desktop/shell/floor.cpp|#include \"app/names.h\"")
layer_case("upward by the full path" "desktop/shell/floor.cpp: desktop/shell may not include desktop/app (desktop/app/MainForm.h)"
  ${floor} "desktop/shell/floor.cpp|#include \"desktop/app/MainForm.h\"")
layer_case("upward by a relative path" "desktop/shell/floor.cpp: desktop/shell may not include desktop/app (../app/MainForm.h)"
  ${floor} "desktop/shell/floor.cpp|#include \"../app/MainForm.h\"")
layer_case("upward from a core folder" "desktop/reference/core/codes.cpp: desktop/reference may not include desktop/statistics"
  ${floor} "desktop/reference/core/codes.cpp|#include \"../../statistics/statistics.h\"")
layer_case("upward through a detour" "desktop/rounds/entry.h: desktop/rounds may not include desktop/statistics"
  ${floor} "desktop/rounds/entry.h|#include \"desktop/shell/../statistics/statistics.h\"")
layer_case("upward in angle brackets" "desktop/reference/list.cpp: desktop/reference may not include desktop/rounds"
  ${floor} "desktop/reference/list.cpp|#include <desktop/rounds/rounds.h>")
layer_case("upward with spaces around the hash" "desktop/statistics/run.cpp: desktop/statistics may not include desktop/app"
  ${floor} "desktop/statistics/run.cpp|  #  include \"../app/MainForm.h\"")
layer_case("upward to a file not written yet" "desktop/shell/floor.cpp: desktop/shell may not include desktop/rounds"
  ${floor} "desktop/shell/floor.cpp|#include \"../rounds/missing.h\"")
layer_case("every offence listed" "desktop/shell/b.cpp: desktop/shell may not include desktop/app"
  ${floor} "desktop/shell/a.cpp|#include \"../rounds/rounds.h\""
  "desktop/shell/b.cpp|#include \"../app/MainForm.h\"")

if(failures)
  message(FATAL_ERROR "Layer check cases failed:${failures}")
endif()
message(STATUS "Every layer check case behaved")
