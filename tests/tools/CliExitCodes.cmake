# Runs the level tool's subcommands on small files and checks each exit status and a piece of
# its output: 0 unique or printed, 1 not unique or needs guessing, 2 a file that cannot be read.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/example.txt "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n")
file(WRITE ${WORK}/swap.txt "3,3\n1_0,2_0,3_0\n-_0,-_0,-_0\n4_0,5_0,6_0\n")
file(WRITE ${WORK}/broken.txt "2,4\n1_1,2_0\n")

function(expect code pattern)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL code)
    message(FATAL_ERROR "${ARGN}: exit ${status}, expected ${code}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "${ARGN}: output lacks \"${pattern}\"\n${out}${err}")
  endif()
endfunction()

expect(0 "frame 0  length 3" print ${WORK}/example.txt --seed 2)
expect(2 "line 2: row holds 2 tokens" print ${WORK}/broken.txt)
expect(0 "solutions 1\nsearch nodes [0-9]+" solve ${WORK}/example.txt)
expect(1 "solutions 2" solve ${WORK}/swap.txt --limit 5)
expect(2 "missing resource" solve ${WORK}/absent.txt)
expect(0 "hardest single slot" grade ${WORK}/example.txt)
expect(1 "needs guessing" grade ${WORK}/swap.txt)
expect(2 "line 2" grade ${WORK}/broken.txt)
expect(0 "lookahead" plan)
expect(0 "pack 6: 0 levels, 250 unreadable" plan ${WORK})
