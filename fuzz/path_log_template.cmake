# The path log's content rules over the element tree: the section template and the page are outside files.
include(${CMAKE_CURRENT_LIST_DIR}/html_page.cmake)
if(NOT TARGET fuzz_path_log_content)
    add_library(fuzz_path_log_content STATIC ${CMAKE_SOURCE_DIR}/mapviewer/tracer/path_log_content.cpp)
    target_compile_options(fuzz_path_log_content PRIVATE ${VEXA_WARNINGS})
    target_link_libraries(fuzz_path_log_content PUBLIC fuzz_html_tree networkmodel coreutil)
endif()
set(FUZZ_LIBS fuzz_path_log_content fuzz_html_tree networkmodel coreutil)
