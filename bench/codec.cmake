vexa_add_benchmark(codec SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/codec.cpp LINKS coreutil)
