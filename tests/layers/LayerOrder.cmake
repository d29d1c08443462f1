# The game layer's order, held by the build: ads/ knows neither screen/ nor ui/, screen/ does not
# know ui/, and progress/ knows none of the three. Each probe is a source compiled with one
# library's include roots only, including a header of a folder above it: it must fail to compile,
# because the header is not found. One more probe includes what the top folder may include and
# must compile, so that probes failing for another reason are caught too.
#
# Included by tests/layers/CMakeLists.txt, whose folder has no include root of its own, it makes
# the probes (built only when asked for) and the test layer_order, which runs this file as a
# script:  cmake -DBUILD_DIR=DIR -DPROBES="name:header:FAIL|PASS;..." -P LayerOrder.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
  foreach(probe ${PROBES})
    string(REPLACE ":" ";" parts "${probe}")
    list(GET parts 0 name)
    list(GET parts 1 header)
    list(GET parts 2 expect)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target layer_probe_${name}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REPLACE "." "\\." pattern "${header}")
    if(expect STREQUAL "PASS")
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${name}: what the folder may include does not compile\n${out}${err}")
      endif()
    elseif(status EQUAL 0)
      message(FATAL_ERROR "${name}: a library compiled an include of ${header}, a folder above it")
    elseif(NOT "${out}${err}" MATCHES "${pattern}('? file not found|: No such file or directory)")
      message(FATAL_ERROR "${name}: failed, but not for want of ${header}\n${out}${err}")
    endif()
    message(STATUS "${name}: ${expect}, as it should")
  endforeach()
  return()
endif()

if(NOT SLOTWISE_GAME OR NOT TARGET slotwise_ui)
  return()
endif()
set(layer_probes "")
# A probe: a source of the given includes, compiled with the library's include roots.
function(slotwise_layer_probe name library expect)
  set(text "")
  foreach(header ${ARGN})
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/layer_probes/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "${text}" @ONLY)
  add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layer_probe_${name} PRIVATE ${library})
  list(GET ARGN -1 last)
  set(layer_probes ${layer_probes} "${name}:${last}:${expect}" PARENT_SCOPE)
endfunction()
slotwise_layer_probe(ads_includes_screen slotwise_ads FAIL ads/RewardFlow.h screen/GameHud.h)
slotwise_layer_probe(ads_includes_ui slotwise_ads FAIL ads/RewardFlow.h ui/GameFace.h)
slotwise_layer_probe(screen_includes_ui slotwise_screen FAIL screen/GameScene.h ui/GameFace.h)
slotwise_layer_probe(progress_includes_ads slotwise_progress FAIL progress/Common.h ads/GameAds.h)
slotwise_layer_probe(ui_includes_below slotwise_ui PASS ads/RewardFlow.h screen/GameScene.h
                     ui/GameFace.h)
add_test(NAME layer_order
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${layer_probes}"
                 -P ${CMAKE_CURRENT_LIST_FILE})
set_tests_properties(layer_order PROPERTIES LABELS unit TIMEOUT ${SLOTWISE_TEST_TIMEOUT})
