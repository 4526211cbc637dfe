# The service-pack unpacking of the launcher compiled straight from its source: it needs libzip and
# nothing of ours.
if(NOT TARGET fuzz_update_sp_unzip)
    pkg_check_modules(FUZZ_LIBZIP REQUIRED IMPORTED_TARGET libzip)
    add_library(fuzz_update_sp_unzip STATIC ${CMAKE_SOURCE_DIR}/update/launcher/sp_unzip.cpp)
    target_compile_options(fuzz_update_sp_unzip PRIVATE ${VEXA_WARNINGS})
    target_include_directories(fuzz_update_sp_unzip PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_update_sp_unzip PUBLIC PkgConfig::FUZZ_LIBZIP)
endif()
set(FUZZ_LIBS fuzz_update_sp_unzip)
