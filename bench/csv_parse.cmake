vexa_add_benchmark(csv_parse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/csv_parse.cpp LINKS coreutil)
