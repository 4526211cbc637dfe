if(TARGET graphics)
    vexa_add_benchmark(link_hit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/link_hit.cpp LINKS graphics)
endif()
