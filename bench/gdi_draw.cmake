vexa_add_benchmark(gdi_draw SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gdi_draw.cpp LINKS platform_ui)
