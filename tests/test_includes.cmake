# cmake -DCHECK=cmake/check_includes.cmake -DWORK=folder -P test_includes.cmake
#
# Plants includes in small trees of the source areas and the desktop layers
# and runs the include check on each: what it must let through, and what it
# must refuse, with the offending file named.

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

# The files every tree starts from: one header per layer and per area.
set(floor
  "desktop/shell/floor.h|#pragma once"
  "desktop/reference/reference.h|#pragma once"
  "desktop/rounds/rounds.h|#pragma once"
  "desktop/statistics/statistics.h|#pragma once"
  "desktop/app/MainForm.h|#pragma once"
  "platform/data/connection.h|#pragma once"
  "conduit-config/frmMain.h|#pragma once"
  "conduit-config/core/mdlTypes.h|#pragma once")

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

# The areas: platform/ below both programs, which never include each other.
layer_case("the programs on the platform" PASS ${floor}
  "desktop/shell/floor.cpp|#include \"platform/data/connection.h\""
  "desktop/rounds/core/saving.cpp|#include \"../../../platform/data/connection.h\""
  "conduit-config/frmMain.cpp|#include <platform/data/connection.h>"
  "conduit-config/core/mdlTypes.cpp|#include \"../../platform/data/connection.h\""
  "conduit-config/frmMain.cpp|#include \"core/mdlTypes.h\""
  "platform/data/connection.cpp|#include \"connection.h\"")
layer_case("platform to desktop by the full path"
  "platform/data/connection.cpp: platform may not include desktop (desktop/shell/floor.h)"
  ${floor} "platform/data/connection.cpp|#include \"desktop/shell/floor.h\"")
layer_case("platform to desktop by a relative path"
  "platform/data/connection.cpp: platform may not include desktop (../../desktop/app/MainForm.h)"
  ${floor} "platform/data/connection.cpp|#include \"../../desktop/app/MainForm.h\"")
layer_case("platform to conduit-config in angle brackets"
  "platform/ui/grid.h: platform may not include conduit-config (conduit-config/frmMain.h)"
  ${floor} "platform/ui/grid.h|#include <conduit-config/frmMain.h>")
layer_case("platform to conduit-config by a relative path"
  "platform/data/connection.cpp: platform may not include conduit-config (../../conduit-config/core/mdlTypes.h)"
  ${floor} "platform/data/connection.cpp|#include \"../../conduit-config/core/mdlTypes.h\"")
layer_case("desktop to conduit-config by the full path"
  "desktop/rounds/core/saving.cpp: desktop may not include conduit-config (conduit-config/core/mdlTypes.h)"
  ${floor} "desktop/rounds/core/saving.cpp|#include \"conduit-config/core/mdlTypes.h\"")
layer_case("desktop to conduit-config by a relative path"
  "desktop/main.cpp: desktop may not include conduit-config (../conduit-config/frmMain.h)"
  ${floor} "desktop/main.cpp|#include \"../conduit-config/frmMain.h\"")
layer_case("conduit-config to desktop by the full path"
  "conduit-config/frmMain.cpp: conduit-config may not include desktop (desktop/shell/floor.h)"
  ${floor} "conduit-config/frmMain.cpp|#include \"desktop/shell/floor.h\"")
layer_case("conduit-config to desktop through a detour"
  "conduit-config/core/mdlTypes.cpp: conduit-config may not include desktop (../../platform/../desktop/app/MainForm.h)"
  ${floor} "conduit-config/core/mdlTypes.cpp|#include \"../../platform/../desktop/app/MainForm.h\"")
layer_case("to a file of another program not written yet"
  "platform/pdb/writer.cpp: platform may not include desktop (desktop/rounds/missing.h)"
  ${floor} "platform/pdb/writer.cpp|#include <desktop/rounds/missing.h>")

if(failures)
  message(FATAL_ERROR "Include check cases failed:${failures}")
endif()
message(STATUS "Every include check case behaved")
