vexa_add_benchmark(layout_paths SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/layout_paths.cpp LINKS guitoolkit)
