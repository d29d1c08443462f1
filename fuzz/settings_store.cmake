# libFuzzer target for the settings file parser. The parser is compiled into the target itself so
# that it carries the fuzzer's coverage and the sanitizers.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(fuzz_settings_store
    ${CMAKE_CURRENT_LIST_DIR}/settings_store_fuzz.cpp
    ${CMAKE_SOURCE_DIR}/progress/SettingsStore.cpp
  )
  target_include_directories(fuzz_settings_store PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(fuzz_settings_store PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(fuzz_settings_store PRIVATE -fsanitize=fuzzer,address,undefined)
else()
  message(STATUS "fuzz_settings_store needs clang++; not built")
endif()
