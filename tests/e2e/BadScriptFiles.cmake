# The game's --script refuses what is not a script file at once, with the true reason and exit
# status 2: a huge sparse file, a named pipe, a folder, a loop of links, an endless device.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/folder.txt ${WORK}/prefs)
execute_process(COMMAND mkfifo ${WORK}/pipe.txt)
execute_process(COMMAND truncate -s 10G ${WORK}/sparse.txt)
file(CREATE_LINK loop.txt ${WORK}/loop.txt SYMBOLIC)
file(CREATE_LINK /dev/zero ${WORK}/zero.txt SYMBOLIC)
set(reason_folder "is a folder, not a file")
set(reason_pipe "is a named pipe, not a file")
set(reason_sparse "is 10737418240 bytes, more than the 1048576 bytes allowed")
set(reason_loop "is a loop of symbolic links")
set(reason_zero "is a device, not a file")
foreach(name folder pipe sparse loop zero)
  execute_process(COMMAND ${GAME} --headless --prefs ${WORK}/prefs --assets ${ASSETS}
                          --script ${WORK}/${name}.txt --log ${WORK}/game.log
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "${name}: exit ${status}, expected 2\n${out}${err}")
  endif()
  if(NOT err MATCHES "${reason_${name}}")
    message(FATAL_ERROR "${name}: the message lacks \"${reason_${name}}\"\n${err}")
  endif()
endforeach()
