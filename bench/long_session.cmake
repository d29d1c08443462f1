# Resident memory over 200 levels played in one process on the real game screen.
if(TARGET slotwise_game)
  add_executable(long_session_bench ${CMAKE_CURRENT_LIST_DIR}/long_session_bench.cpp)
  target_link_libraries(long_session_bench PRIVATE slotwise_game benchmark::benchmark)
  target_include_directories(long_session_bench PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(long_session_bench PRIVATE SLOTWISE_ASSETS_DIR="${SLOTWISE_ASSETS_DIR}")
endif()
