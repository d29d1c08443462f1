# fuzz_level_file: libFuzzer target for the level file reader and the rules on what it reads.
# The core sources are compiled into the target so that they carry the fuzzer's coverage
# instrumentation and the sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "fuzz_level_file needs clang (CXX=clang++); not built")
  return()
endif()

file(GLOB fuzz_level_file_core CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/core/*.cpp)
add_executable(fuzz_level_file ${CMAKE_CURRENT_LIST_DIR}/level_file_fuzz.cpp ${fuzz_level_file_core})
target_include_directories(fuzz_level_file PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(fuzz_level_file PRIVATE
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
target_link_options(fuzz_level_file PRIVATE -fsanitize=fuzzer,address,undefined)

# A seed corpus and a dictionary, written into the build tree:
#   fuzz_level_file -dict=fuzz_level_file.dict fuzz_level_file_corpus fuzz_level_file_seeds
set(fuzz_level_file_seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz_level_file_seeds)
file(MAKE_DIRECTORY ${fuzz_level_file_seeds} ${CMAKE_CURRENT_BINARY_DIR}/fuzz_level_file_corpus)
file(WRITE ${fuzz_level_file_seeds}/example "2,4\n1_1,2_0,3_0,-_0\n-_0,5_0,6_1,7_0\n")
file(WRITE ${fuzz_level_file_seeds}/crlf "3,3\r\n1_0,2_1,3_0\r\n4_0,-_0,6_0\r\n7_1,8_0,9_0\r\n")
file(WRITE ${fuzz_level_file_seeds}/cross
  "5,5, 7\n1_0,2_0,3_0,4_1,5_0\n6_0,-_0,7_0,-_0,8_0\n9_0,0_0,1_0,2_0,3_0\n4_0,-_1,5_0,-_0,6_0,x\n7_0,8_0,9_0,0_0,1_0\n")
file(WRITE ${fuzz_level_file_seeds}/signs " +3 ,+3\n1_ +1 ,2_-0,3_0_9\n4_0,5_0,6_0\n7_0,8_0,9_0\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/fuzz_level_file.dict
  "\"_0\"\n\"_1\"\n\",\"\n\"-_0\"\n\"-_1\"\n\"\\x0D\\x0A\"\n\"\\x0A\"\n\"32\"\n\"33\"\n\" +\"\n\"_\"\n")
