if(TARGET vexareader_app)
    vexa_add_benchmark(viewer_startup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/viewer_startup.cpp LINKS vexareader_app)
    target_compile_definitions(viewer_startup PRIVATE VEXA_BENCH_STAGE_DIR="${VEXA_STAGE_DIR}"
                                                      VEXA_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    # Start-up reads the staged configuration and resources.
    if(TARGET stage)
        add_dependencies(viewer_startup stage)
    endif()
endif()
