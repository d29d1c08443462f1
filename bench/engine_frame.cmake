# Cost of one engine frame: idle, with one label changing, with a full redraw, and a bare
# clear-and-present loop, all headless with the software renderer at 720x1280.
if(SLOTWISE_GAME AND TARGET slotwise_engine)
  add_executable(engine_frame_bench ${CMAKE_CURRENT_LIST_DIR}/engine_frame_bench.cpp)
  target_link_libraries(engine_frame_bench PRIVATE slotwise_engine benchmark::benchmark)
endif()
