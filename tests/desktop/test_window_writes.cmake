# cmake -DSOURCE_DIR=root -P test_window_writes.cmake
#
# The reference and statistics windows read their boxes and call the core's
# operations: no file of theirs outside a core/ folder writes a stored row
# itself (set_field, add_new, execute). Comments are not read.

cmake_minimum_required(VERSION 3.25)

set(findings "")
foreach(folder reference statistics)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/desktop/${folder}/*.cpp"
       "${SOURCE_DIR}/desktop/${folder}/*.h")
  list(FILTER sources EXCLUDE REGEX "/core/")
  foreach(src ${sources})
    file(STRINGS "${src}" lines REGEX "(set_field|add_new|execute)[ \t]*\\(")
    foreach(line ${lines})
      string(REGEX REPLACE "//.*" "" code "${line}")
      if(code MATCHES "(\\.|->)[ \t]*(set_field|add_new|execute)[ \t]*\\(")
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
        string(STRIP "${line}" line)
        string(APPEND findings "\n  ${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(findings)
  message(FATAL_ERROR "Windows that write stored rows themselves instead of through their "
                      "core operations:${findings}")
endif()
