vexa_add_benchmark(data_folder SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/data_folder.cpp LINKS networkmodel)
