if(TARGET guimapviewer)
    vexa_add_benchmark(page_export SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/page_export.cpp LINKS guimapviewer graphics guitoolkit platform_ui)
endif()
