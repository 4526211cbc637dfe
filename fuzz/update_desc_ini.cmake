include(${CMAKE_CURRENT_SOURCE_DIR}/update_libs.cmake)
set(FUZZ_LIBS fuzz_update_protocol)
