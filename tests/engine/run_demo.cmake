# Runs engine_demo headless on a script from inside OUT (so relative shot/dump paths land there)
# and checks its exit status; with TWICE, runs it again in a second folder and requires identical
# files.
function(run_once dir)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${DEMO} --headless --seed 42 --prefs ${dir}/prefs --script ${SCRIPT}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE status)
  if(NOT status STREQUAL STATUS)
    message(FATAL_ERROR "engine_demo exited with ${status}, expected ${STATUS}")
  endif()
endfunction()

run_once(${OUT}/a)
if(TWICE)
  run_once(${OUT}/b)
  file(GLOB outputs RELATIVE ${OUT}/a ${OUT}/a/*.json ${OUT}/a/*.png)
  list(LENGTH outputs count)
  if(count EQUAL 0)
    message(FATAL_ERROR "the script wrote no dump or screenshot")
  endif()
  foreach(f ${outputs})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a/${f} ${OUT}/b/${f}
                    RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "${f} differs between two runs with the same seed")
    endif()
  endforeach()
endif()
