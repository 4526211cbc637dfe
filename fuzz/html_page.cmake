# The page reader and the element tree need no Qt: their own sources build here, without the rest of the
# UI layer.
if(NOT TARGET fuzz_html_tree)
    set(html_dir ${CMAKE_SOURCE_DIR}/platform/ui/html)
    add_library(fuzz_html_tree STATIC ${html_dir}/html_element.cpp ${html_dir}/html_reader.cpp
                                      ${html_dir}/html_document.cpp ${html_dir}/html_view_markup.cpp
                                      ${CMAKE_SOURCE_DIR}/platform/ui/richtext/rtf_code_page.cpp)
    target_compile_options(fuzz_html_tree PRIVATE ${VEXA_WARNINGS})
    target_include_directories(fuzz_html_tree PUBLIC ${CMAKE_SOURCE_DIR})
endif()
set(FUZZ_LIBS fuzz_html_tree)
