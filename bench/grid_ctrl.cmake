if(TARGET guitoolkit)
    vexa_add_benchmark(grid_ctrl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/grid_ctrl.cpp LINKS guitoolkit platform_ui)
endif()
