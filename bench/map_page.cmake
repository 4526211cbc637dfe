if(TARGET graphics)
    vexa_add_benchmark(map_page SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_page.cpp LINKS graphics)
endif()
