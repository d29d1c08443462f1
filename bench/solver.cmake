# Speed of the exact solution counter on the shipped levels and on large stress boards.
if(TARGET slotwise_levels_lib)
  add_executable(solver_bench ${CMAKE_CURRENT_LIST_DIR}/solver_bench.cpp)
  target_link_libraries(solver_bench PRIVATE slotwise_levels_lib benchmark::benchmark)
  target_compile_definitions(solver_bench PRIVATE SLOTWISE_ASSETS_DIR="${SLOTWISE_ASSETS_DIR}"
                                               SLOTWISE_BENCH_DIR="${CMAKE_CURRENT_LIST_DIR}")
endif()
