vexa_add_benchmark(symbol_draw SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/symbol_draw.cpp LINKS graphics)
if(TARGET symbol_draw)
    target_compile_definitions(symbol_draw PRIVATE "VEXA_BENCH_RESOURCE=\"${CMAKE_SOURCE_DIR}/runtime/Resource\"")
endif()
