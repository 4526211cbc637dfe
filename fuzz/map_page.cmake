# The page readers through the graphics library itself, with the widget library's highlight classes built in
# (not the whole widget library: its package code would bring a second copy of the core library's zip code).
file(GLOB map_page_widget_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/mapwidget/category/*.cpp
     ${CMAKE_SOURCE_DIR}/mapwidget/module/*.cpp)
add_library(fuzz_map_page_widget OBJECT ${map_page_widget_sources})
target_compile_options(fuzz_map_page_widget PRIVATE ${VEXA_WARNINGS})
target_link_libraries(fuzz_map_page_widget PUBLIC graphics)
set(FUZZ_LIBS fuzz_map_page_widget graphics coreutil platform_markup platform_docengine Qt6::Gui)
