vexa_add_benchmark(png_write SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/png_write.cpp LINKS guitoolkit)
