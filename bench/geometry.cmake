vexa_add_benchmark(geometry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/geometry.cpp LINKS graphics)
