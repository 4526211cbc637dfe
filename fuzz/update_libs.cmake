# The update protocol and the apply compiled straight from their sources for the update fuzz targets:
# the engine's library would bring Qt and the whole GUI along.
if(NOT TARGET fuzz_update_apply)
    add_library(fuzz_update_apply STATIC ${CMAKE_SOURCE_DIR}/update/apply/update_apply.cpp
                                         ${CMAKE_SOURCE_DIR}/update/apply/apply_paths.cpp)
    target_compile_options(fuzz_update_apply PRIVATE ${VEXA_WARNINGS})
    target_include_directories(fuzz_update_apply PUBLIC ${CMAKE_SOURCE_DIR})
endif()
if(NOT TARGET fuzz_update_protocol)
    find_package(OpenSSL REQUIRED COMPONENTS Crypto)
    file(GLOB fuzz_update_protocol_sources ${CMAKE_SOURCE_DIR}/update/protocol/*.cpp)
    add_library(fuzz_update_protocol STATIC ${fuzz_update_protocol_sources})
    target_compile_options(fuzz_update_protocol PRIVATE ${VEXA_WARNINGS})
    target_include_directories(fuzz_update_protocol PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_update_protocol PUBLIC fuzz_update_apply coreutil PkgConfig::LOG4CPP OpenSSL::Crypto)
endif()
