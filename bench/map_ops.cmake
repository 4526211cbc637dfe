if(TARGET graphics)
    vexa_add_benchmark(map_ops SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_ops.cpp LINKS graphics)
endif()
