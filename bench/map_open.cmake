if(TARGET guimapviewer)
    # The page host of the viewer's tests stands for the viewer program's page-tab view.
    vexa_add_benchmark(map_open SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_open.cpp
                       ${CMAKE_SOURCE_DIR}/mapviewer/tests/page_tab_host.cpp LINKS guimapviewer)
endif()
