# The hand-off compiled straight from its source: it needs the core's settings and the platform's processes
# and message boxes, not the whole viewer.
if(NOT TARGET fuzz_reader_editor_hand_off)
    add_library(fuzz_reader_editor_hand_off STATIC ${CMAKE_SOURCE_DIR}/reader/view/editor_hand_off.cpp)
    target_compile_options(fuzz_reader_editor_hand_off PRIVATE ${VEXA_WARNINGS})
    target_include_directories(fuzz_reader_editor_hand_off PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_reader_editor_hand_off PUBLIC coreutil platform_ui platform_os)
endif()
set(FUZZ_LIBS fuzz_reader_editor_hand_off)
