vexa_add_benchmark(graph_search SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/graph_search.cpp LINKS networkmodel)
