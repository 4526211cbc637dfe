# Helpers shared by every deliverable and platform facility.

set(VEXA_WARNINGS -Wall -Wextra -Werror)
# g++ 12 reports false -Wrestrict hits inside libstdc++'s string code at -O2 and above.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND VEXA_WARNINGS -Wno-restrict)
    # Optimised, it also misreports inlined string and buffer copies as out of bounds.
    list(APPEND VEXA_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow> $<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds>)
endif()

option(VEXA_UNITY "Compile the libraries without Qt as unity builds" ON)

# In the checked tree the libraries carry the fuzzer's coverage hooks and are optimised; test programs and
# benchmarks are only checked (sanitizers on), and compile unoptimised without the hooks, which is most of
# their build time.
set(VEXA_CHECK_ONLY_OPTIONS "")
if(VEXA_FUZZ_TARGETS)
    set(VEXA_CHECK_ONLY_OPTIONS -O0 -fno-sanitize=fuzzer-no-link)
endif()
option(VEXA_PCH "Precompile the standard, Qt and test headers of the Qt libraries and the test programs" ON)

# Headers every translation unit of a Qt-heavy target or a test program is given precompiled.
set(VEXA_PCH_STD <algorithm> <cstdint> <functional> <map> <memory> <string> <string_view> <vector>)
set(VEXA_PCH_QT <QApplication> <QFont> <QImage> <QKeyEvent> <QMouseEvent> <QPainter> <QPointer> <QString>
                <QTimer> <QWidget>)
set(VEXA_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

function(vexa_precompile name)
    if(VEXA_PCH)
        target_precompile_headers(${name} PRIVATE ${ARGN})
        # clang stamps a precompiled header with the time it was built, so a rebuilt one would differ and
        # every file using it would miss the compiler cache.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
        endif()
    endif()
endfunction()

# Sources of a folder, its sub-folders included, without tests/ and bench code.
function(vexa_collect_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(FILTER found EXCLUDE REGEX "/tests/")
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# vexa_add_library(NAME KIND DIR <dir> [EXCLUDE <regex>] [LINKS ...] [QT] [NO_UNITY])
# Builds a library from every source below DIR, less the paths matching EXCLUDE; a folder with no sources yet
# makes no target. Libraries without Qt compile as unity builds unless NO_UNITY (sources whose internal names
# clash).
function(vexa_add_library name kind)
    cmake_parse_arguments(ARG "QT;NO_UNITY" "DIR;EXCLUDE" "LINKS" ${ARGN})
    vexa_collect_sources(all ${ARG_DIR})
    if(ARG_EXCLUDE)
        list(FILTER all EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    set(srcs ${all})
    list(FILTER srcs INCLUDE REGEX "\\.cpp$")
    if(NOT srcs)
        return()
    endif()
    add_library(${name} ${kind} ${all})
    target_compile_options(${name} PRIVATE ${VEXA_WARNINGS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    if(ARG_LINKS)
        target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    endif()
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
        vexa_precompile(${name} ${VEXA_PCH_STD} ${VEXA_PCH_QT})
    elseif(VEXA_UNITY AND NOT ARG_NO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    endif()
endfunction()

# vexa_add_tests(NAME DIR <dir> LINKS ...)
# One test program for every *.cpp in DIR, run test by test through CTest.
function(vexa_add_tests name)
    if(NOT VEXA_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "QT" "DIR" "LINKS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    file(GLOB headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
    add_executable(${name} ${srcs} ${headers})
    target_compile_options(${name} PRIVATE ${VEXA_WARNINGS} ${VEXA_CHECK_ONLY_OPTIONS})
    # Optimised, g++ 12 also misreports string building inlined into test bodies as out of bounds.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${name} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
    endif()
    # No absolute path on the command line (see testing/test_env.h).
    file(RELATIVE_PATH data_dir ${CMAKE_SOURCE_DIR} ${ARG_DIR}/data)
    target_compile_definitions(${name} PRIVATE "VEXA_TEST_DATA_DIR=vexa::test::SourcePath(\"${data_dir}\")")
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} vexa_test_main GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
        vexa_precompile(${name} ${VEXA_PCH_STD} ${VEXA_PCH_QT} ${VEXA_PCH_TEST})
    else()
        vexa_precompile(${name} ${VEXA_PCH_STD} ${VEXA_PCH_TEST})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 60)
endfunction()

# vexa_add_benchmark(NAME SOURCES ... LINKS ...)
function(vexa_add_benchmark name)
    if(NOT VEXA_BUILD_BENCH)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${VEXA_WARNINGS} ${VEXA_CHECK_ONLY_OPTIONS})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
