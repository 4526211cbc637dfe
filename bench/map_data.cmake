if(TARGET guimapviewer)
    vexa_add_benchmark(map_data SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_data.cpp LINKS guimapviewer)
endif()
