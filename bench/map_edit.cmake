if(TARGET graphics)
    vexa_add_benchmark(map_edit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_edit.cpp LINKS graphics platform_ui)
endif()
