# The viewer's start page, splash window, about box and diagram drawing windows: a library the program links,
# with the frame's side reached through the small host interfaces beside them.
set(vexareader_parts_sources)
foreach(dir splash startpage about diagram)
    vexa_collect_sources(found ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    list(APPEND vexareader_parts_sources ${found})
endforeach()
add_library(vexareader_parts STATIC ${vexareader_parts_sources})
target_compile_options(vexareader_parts PRIVATE ${VEXA_WARNINGS})
target_include_directories(vexareader_parts PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vexareader_parts PUBLIC guitoolkit coreutil platform_ui)
set_target_properties(vexareader_parts PROPERTIES AUTOMOC ON)
vexa_precompile(vexareader_parts ${VEXA_PCH_STD} ${VEXA_PCH_QT})
vexa_add_tests(vexareader_parts_tests DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests/parts QT
               LINKS vexareader_parts platform_ui_testing)
