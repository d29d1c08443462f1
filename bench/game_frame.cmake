# Cost of the real game screen: idle, panel drag, one pulsing cell, set-up, launch (see
# bench/measure_frames.sh for instruction counts).
if(TARGET slotwise_game)
  add_executable(game_frame_bench ${CMAKE_CURRENT_LIST_DIR}/game_frame_bench.cpp)
  target_link_libraries(game_frame_bench PRIVATE slotwise_game benchmark::benchmark)
  target_include_directories(game_frame_bench PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(game_frame_bench PRIVATE SLOTWISE_ASSETS_DIR="${SLOTWISE_ASSETS_DIR}")
endif()
# The floor under the game's launch, measured as a whole process beside the game's.
find_package(SDL2 REQUIRED CONFIG)
add_executable(bare_sdl2 ${CMAKE_CURRENT_LIST_DIR}/bare_sdl2.cpp)
target_link_libraries(bare_sdl2 PRIVATE SDL2::SDL2)
