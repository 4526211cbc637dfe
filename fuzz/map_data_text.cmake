# The data-file reading of the map viewer compiled straight from its source with the code-page helper it
# uses: the rest of the viewer library is not part of the fuzz build.
if(NOT TARGET map_data_text_reader)
    add_library(map_data_text_reader STATIC ${CMAKE_SOURCE_DIR}/mapviewer/data/map_data_text.cpp
                                            ${CMAKE_SOURCE_DIR}/platform/ui/richtext/rtf_code_page.cpp)
    target_compile_options(map_data_text_reader PRIVATE ${VEXA_WARNINGS})
    target_include_directories(map_data_text_reader PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(map_data_text_reader PUBLIC coreutil)
endif()
set(FUZZ_LIBS map_data_text_reader)
