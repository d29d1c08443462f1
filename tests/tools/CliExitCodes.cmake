# Runs the level tool's subcommands on small files and checks each exit status and a piece of
# its output: 0 unique or printed, 1 not unique or needs guessing, 2 a file that cannot be read,
# 3 the search budget ran out, 4 a level with no slots.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/example.txt "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n")
file(WRITE ${WORK}/swap.txt "3,3\n1_0,2_0,3_0\n-_0,-_0,-_0\n4_0,5_0,6_0\n")
file(WRITE ${WORK}/broken.txt "2,4\n1_1,2_0\n")
# Four separate slots, 111 222 333 333: twelve grids, so a count needs more than a few nodes.
set(four_slots "7,3\n1_0,1_0,1_0\n-_0,-_0,-_0\n2_0,2_0,2_0\n-_0,-_0,-_0\n3_0,3_0,3_0\n-_0,-_0,-_0\n3_0,3_0,3_0\n")
file(WRITE ${WORK}/four.txt "${four_slots}")
# Graded only after a lookahead: more than a few looks over the board.
file(WRITE ${WORK}/lookahead.txt
     "5,5\n-_0,0_0,0_0,0_0,-_0\n0_0,9_0,9_0,9_0,9_0\n0_0,9_0,9_0,9_1,9_0\n0_0,3_0,3_0,3_0,9_0\n-_0,0_0,9_0,3_0,-_0\n")
file(WRITE ${WORK}/one.txt "1,1\n1_0\n")
file(WRITE ${WORK}/square.txt "2,2\n1_0,2_0\n3_0,4_0\n")
file(WRITE ${WORK}/blocked.txt "3,3\n-_0,-_0,-_0\n-_0,-_0,-_0\n-_0,-_0,-_0\n")
# Level folders holding one level each (the other files are reported missing).
file(REMOVE_RECURSE ${WORK}/slotless ${WORK}/hard)
file(WRITE ${WORK}/slotless/Pack0/lst_0.txt "2,2\n1_0,2_0\n3_0,4_0\n")
file(WRITE ${WORK}/hard/Pack0/lst_0.txt "${four_slots}")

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
expect(3 "search budget of 5 nodes ran out" solve ${WORK}/four.txt --limit 100 --budget 5)
expect(1 "solutions 12\n" solve ${WORK}/four.txt --limit 100 --budget 100)
expect(3 "search budget of 3 looks ran out" grade ${WORK}/lookahead.txt --budget 3)
expect(0 "hardest lookahead" grade ${WORK}/lookahead.txt --budget 100)
expect(3 "1 level not settled" check ${WORK}/hard --budget 2)
expect(1 "Pack0/lst_0.txt: has more than one solution" check ${WORK}/hard)
foreach(level one square blocked)
  expect(4 "no slots" solve ${WORK}/${level}.txt)
  expect(4 "no slots" grade ${WORK}/${level}.txt)
endforeach()
expect(1 "Pack0/lst_0.txt: has no slots" check ${WORK}/slotless)
expect(0 "3 the search budget ran out" --help)
