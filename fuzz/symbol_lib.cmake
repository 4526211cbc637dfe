# The readers of the symbol library header and the icon profile compiled straight from their sources: the
# graphics library itself is built on Qt, which the fuzz build leaves out, and these files need none of it.
if(NOT TARGET fuzz_graphics_symbol_lib)
    add_library(fuzz_graphics_symbol_lib STATIC
                ${CMAKE_SOURCE_DIR}/graphics/storage/rw_file_ex.cpp
                ${CMAKE_SOURCE_DIR}/graphics/symbol/symbol_lib_header.cpp
                ${CMAKE_SOURCE_DIR}/graphics/symbol/icon_profile.cpp)
    target_compile_options(fuzz_graphics_symbol_lib PRIVATE ${VEXA_WARNINGS})
    target_link_libraries(fuzz_graphics_symbol_lib PUBLIC coreutil platform_markup)
endif()
set(FUZZ_LIBS fuzz_graphics_symbol_lib coreutil platform_markup platform_os)
