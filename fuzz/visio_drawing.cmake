# The drawing reader compiled straight from its source with the import library and QtSvg: reading drawings
# needs nothing else of the UI layer. The library's name differs from the fuzz program's.
if(NOT TARGET visio_drawing_reader_fuzzlib)
    add_library(visio_drawing_reader_fuzzlib STATIC ${CMAKE_SOURCE_DIR}/platform/ui/visio/visio_drawing.cpp)
    target_compile_options(visio_drawing_reader_fuzzlib PRIVATE ${VEXA_WARNINGS})
    target_include_directories(visio_drawing_reader_fuzzlib PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(visio_drawing_reader_fuzzlib PUBLIC Qt6::Svg Qt6::Gui PkgConfig::LIBVISIO)
endif()
set(FUZZ_LIBS visio_drawing_reader_fuzzlib)
