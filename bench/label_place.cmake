if(TARGET graphics)
    vexa_add_benchmark(label_place SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/label_place.cpp LINKS graphics)
endif()
