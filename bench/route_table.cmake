vexa_add_benchmark(route_table SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/route_table.cpp LINKS networkmodel)
