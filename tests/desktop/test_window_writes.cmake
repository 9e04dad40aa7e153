# cmake -DSOURCE_DIR=root -P test_window_writes.cmake
#
# Windows read their boxes and call their core's operations: no file of a
# window folder (every folder of desktop/ and conduit-config/ outside a core/
# folder) writes a stored row itself, through a recordset or connection call
# that writes (set_field, add_new, update, update_batch, delete_row,
# execute) or through SQL that changes rows. Comments are not read.

cmake_minimum_required(VERSION 3.25)

set(calls "set_field|add_new|update|update_batch|delete_row|execute")
set(sql "(insert[ \t]+into|delete[ \t]+from|update[ \t]+[a-z0-9_\"`]+[ \t]+set|replace[ \t]+into|drop[ \t]+table|alter[ \t]+table)")

set(findings "")
file(GLOB_RECURSE sources "${SOURCE_DIR}/desktop/*.cpp" "${SOURCE_DIR}/desktop/*.h"
     "${SOURCE_DIR}/conduit-config/*.cpp" "${SOURCE_DIR}/conduit-config/*.h")
list(FILTER sources EXCLUDE REGEX "/core/")
foreach(src ${sources})
  file(STRINGS "${src}" lines)
  foreach(line ${lines})
    string(REGEX REPLACE "//.*" "" code "${line}")
    string(TOLOWER "${code}" lower)
    if(code MATCHES "(\\.|->)[ \t]*(${calls})[ \t]*\\(" OR lower MATCHES "\"[^\"]*${sql}")
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
      string(STRIP "${line}" line)
      string(APPEND findings "\n  ${rel}: ${line}")
    endif()
  endforeach()
endforeach()

if(findings)
  message(FATAL_ERROR "Windows that write stored rows themselves instead of through their "
                      "core operations:${findings}")
endif()
