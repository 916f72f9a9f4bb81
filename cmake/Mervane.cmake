# Helpers shared by every folder of the build.

function(mervane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # At -O3 (the Release build) GCC 12 warns of overlapping copies inside its own std::string
  # wherever a short literal is assigned to, inserted into or prepended to a string (GCC bugs
  # 105329 and 105651, mended in GCC 13): about fifty lines of ordinary string code, none of which
  # can overlap. The check stays on for every other build and compiler.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  if(MERVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# mervane_library(<name> [SHARED|STATIC|OBJECT] SOURCES ... [LIBS ...])
# The include root is the project folder, so headers are included as "settings/setting.h".
# A class or state that more than one library uses has one home, a shared library. A static
# library holds only helpers private to each library or program that links it: its symbols are
# hidden, so every copy stays inside its user and none is seen twice in one process. An object
# library is a part of one shared library that needs little of what the rest needs: the library
# links it privately, and a fuzz target that exercises only that part links it alone, so the fuzz
# build compiles neither the rest of the library nor what only the rest needs.
function(mervane_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC;OBJECT" "" "SOURCES;LIBS" ${ARGN})
  set(kind SHARED)
  if(ARG_STATIC)
    set(kind STATIC)
  elseif(ARG_OBJECT)
    set(kind OBJECT)
  endif()
  add_library(${name} ${kind} ${mervane_only_when_needed} ${ARG_SOURCES})
  if(ARG_STATIC)
    set_target_properties(${name} PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  mervane_warnings(${name})
endfunction()

# mervane_test(<name> LABEL <label> SOURCES ... [LIBS ...] [LIBRARY_FOLDER_COPY])
# One GoogleTest executable; every test in it carries the label of what it tests, and runs with
# the folders it may write to moved into a temporary folder (tests/test_folders_environment.cpp).
# With LIBRARY_FOLDER_COPY the libraries' own folder is a temporary one too, so that a test can
# put a library's INI file beside it (tests/library_folder_copy.cpp).
function(mervane_test name)
  cmake_parse_arguments(ARG "LIBRARY_FOLDER_COPY" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(MERVANE_TEST_LABELS AND NOT ARG_LABEL IN_LIST MERVANE_TEST_LABELS)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} mervane_test_environment GTest::gmock GTest::gtest_main)
  if(ARG_LIBRARY_FOLDER_COPY)
    target_link_libraries(${name} PRIVATE mervane_test_library_folder_copy mervane_test_library_folder_run)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  mervane_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()

# mervane_test_support(<name> SOURCES ... [LIBS ...])
# Helpers that several test programs share (a fixture, a main, sample data), compiled once as an
# object library that each of those programs links; built only for the programs that link it. A
# program links every such library whose code it uses: objects do not pass from one to the next.
function(mervane_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} GTest::gmock GTest::gtest)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  mervane_warnings(${name})
endfunction()

# mervane_fuzz(<name> LABEL <label> SOURCES ... [LIBS ...] [SECONDS n])
# A libFuzzer target, run by CTest for a bounded time under the address and UB sanitizers.
function(mervane_fuzz name)
  cmake_parse_arguments(ARG "" "LABEL;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT MERVANE_FUZZ)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048)
  set_tests_properties(${name} PROPERTIES LABELS "fuzz;${ARG_LABEL}" TIMEOUT 600)
endfunction()

# mervane_bench(<name> SOURCES ... [LIBS ...])
function(mervane_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  mervane_warnings(${name})
endfunction()

# mervane_use_sample_data(<target>)
# A test or benchmark over the sample databases and the fluid-property library: their paths as
# compile definitions, built before it. Does nothing for a target the build left out.
function(mervane_use_sample_data target)
  if(NOT TARGET ${target})
    return()
  endif()
  target_compile_definitions(${target} PRIVATE
    MERVANE_TEST_DATABASE="${MERVANE_DATABASE_DIR}/KVNTest.sqlite"
    MERVANE_SAMPLE_LOOKUP_DATABASE="${MERVANE_DATABASE_DIR}/KVNLookup.sqlite"
    MERVANE_SAMPLE_STANDARDS_DATABASE="${MERVANE_DATABASE_DIR}/KVNStandards.sqlite"
    MERVANE_SAMPLE_RELATIONS_DATABASE="${MERVANE_DATABASE_DIR}/KVNRelations.sqlite"
    MERVANE_SAMPLE_MODEL_DATABASE="${MERVANE_DATABASE_DIR}/KVNModel.sqlite"
    PELORIX_LIBRARY_DIR="$<TARGET_FILE_DIR:pelorix>")
  add_dependencies(${target} sample_databases pelorix kvndll)
endfunction()

# mervane_c_library(<name> CORE <static target> TABLE <header> LIST <macro>)
# A shared library whose only dynamic symbols are the C functions of an X-macro table (rows
# X(name, ...) in <header>, all listed by <macro>): the code of <core>, a static library and so built
# with hidden symbols, is linked whole, and the linker's version script is made from the table's
# rows. Tests link <core> to reach the classes behind the exports.
function(mervane_c_library name)
  cmake_parse_arguments(ARG "" "CORE;TABLE;LIST" "" ${ARGN})
  set(NAME ${name})
  set(TABLE ${ARG_TABLE})
  set(LIST ${ARG_LIST})
  set(template ${CMAKE_CURRENT_BINARY_DIR}/${name}.map.in)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/export_list.map.in ${template} @ONLY)
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_C_COMPILER} -E -P -x c -I${PROJECT_SOURCE_DIR} ${template} -o ${script}
    DEPENDS ${template} ${PROJECT_SOURCE_DIR}/${ARG_TABLE}
    COMMENT "Export list of ${name} from ${ARG_TABLE}"
    VERBATIM)
  add_library(${name} SHARED ${mervane_only_when_needed} ${script})
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_CORE}>")
  target_link_options(${name} PRIVATE "LINKER:--version-script=${script}")
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX LINK_DEPENDS ${script})
endfunction()
