vexa_add_benchmark(ip_parse SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ip_parse.cpp LINKS networkmodel)
