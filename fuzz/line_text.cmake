# The line-text readers of graphics compiled straight from their sources: the graphics library itself is
# built on Qt, which the fuzz build leaves out, and these files need none of it.
if(NOT TARGET fuzz_graphics_line_text)
    add_library(fuzz_graphics_line_text STATIC
                ${CMAKE_SOURCE_DIR}/graphics/storage/rw_file_ex.cpp
                ${CMAKE_SOURCE_DIR}/graphics/storage/map_storage_helper.cpp
                ${CMAKE_SOURCE_DIR}/graphics/ioobj/io_obj.cpp
                ${CMAKE_SOURCE_DIR}/graphics/ioobj/io_obj_create_entries.cpp
                ${CMAKE_SOURCE_DIR}/graphics/drawing/draw_object.cpp
                ${CMAKE_SOURCE_DIR}/graphics/geometry/geometry_functions.cpp)
    target_compile_options(fuzz_graphics_line_text PRIVATE ${VEXA_WARNINGS})
    target_link_libraries(fuzz_graphics_line_text PUBLIC coreutil platform_markup)
endif()
set(FUZZ_LIBS fuzz_graphics_line_text coreutil platform_markup platform_os)
