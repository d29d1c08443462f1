# One way to name a suite: tests/<module>/<what>_test.cpp, which the module's test program picks
# up with slotwise_test_sources(). Any other C++ source below tests/ is a helper that must be named
# in SLOTWISE_TEST_HELPERS, so that a suite named another way (BoardTest.cpp, test_board.cpp, a .cc)
# stops the configure instead of being silently left out of every run.
#
# Included by tests/CMakeLists.txt; run as a script (cmake -DROOT=DIR -P TestSourceNames.cmake) it
# checks the tree at ROOT and fails the same way, which the test test_source_names relies on.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

set(SLOTWISE_TEST_MODULES core progress engine screen ads tools)
# Sources that are not suites: the engine demo program and the scenes it shares with the suites.
set(SLOTWISE_TEST_HELPERS engine/DemoScenes.cpp engine/engine_demo.cpp)

# The C++ sources below root that are neither a module's suite nor a named helper.
function(slotwise_misnamed_test_sources root out)
  # In a build, a file added or renamed later makes the build configure again (and stop there).
  set(again "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(again CONFIGURE_DEPENDS)
  endif()
  file(GLOB_RECURSE sources RELATIVE ${root} ${again}
       ${root}/*.cpp ${root}/*.cc ${root}/*.cxx ${root}/*.c++ ${root}/*.c)
  list(JOIN SLOTWISE_TEST_MODULES "|" modules)
  set(misnamed "")
  foreach(source ${sources})
    if(source IN_LIST SLOTWISE_TEST_HELPERS OR source MATCHES "^(${modules})/[a-z0-9_]+_test\\.cpp$")
      continue()
    endif()
    list(APPEND misnamed ${source})
  endforeach()
  set(${out} ${misnamed} PARENT_SCOPE)
endfunction()

function(slotwise_check_test_sources root)
  slotwise_misnamed_test_sources(${root} misnamed)
  if(misnamed)
    list(JOIN misnamed "\n  " text)
    list(JOIN SLOTWISE_TEST_MODULES ", " module_names)
    message(FATAL_ERROR
            "C++ sources below tests/ that no test program builds:\n  ${text}\n"
            "A suite is tests/<module>/<what>_test.cpp (lower case, words joined by _), with "
            "<module> one of: ${module_names}; a helper that is not a suite is listed "
            "in SLOTWISE_TEST_HELPERS in tests/TestSourceNames.cmake.")
  endif()
endfunction()

# The suites of the calling folder, for its test program.
macro(slotwise_test_sources out)
  file(GLOB ${out} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
endmacro()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  slotwise_check_test_sources(${ROOT})
endif()
