# The data-file reading of the map viewer compiled straight from its source with the code-page helper it
# uses: the rest of the viewer library is not part of the fuzz build.
if(NOT TARGET fuzz_map_data_text)
    add_library(fuzz_map_data_text STATIC ${CMAKE_SOURCE_DIR}/mapviewer/data/map_data_text.cpp
                                          ${CMAKE_SOURCE_DIR}/platform/ui/richtext/rtf_code_page.cpp)
    target_compile_options(fuzz_map_data_text PRIVATE ${VEXA_WARNINGS})
    target_include_directories(fuzz_map_data_text PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_map_data_text PUBLIC coreutil)
endif()
set(FUZZ_LIBS fuzz_map_data_text)
