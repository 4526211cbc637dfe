# The GIF block walk compiled straight from its source: the rest of the GUI library needs Qt, which the fuzz
# build leaves out, and this file needs none of it.
if(NOT TARGET fuzz_guitoolkit_gif_data)
    add_library(fuzz_guitoolkit_gif_data STATIC ${CMAKE_SOURCE_DIR}/guitoolkit/controls/gif_data.cpp)
    target_compile_options(fuzz_guitoolkit_gif_data PRIVATE ${VEXA_WARNINGS})
    target_include_directories(fuzz_guitoolkit_gif_data PUBLIC ${CMAKE_SOURCE_DIR})
endif()
set(FUZZ_LIBS fuzz_guitoolkit_gif_data)
