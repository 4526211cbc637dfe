# Keeps test code out of what ships. Included by the top-level CMakeLists.txt, it registers a CTest test;
# run by that test with -P, it lists the symbols of every shipped library with nm and fails on any from
# GoogleTest or a test harness (namespace testing).
#
# Shipped: the shared libraries staged in bin/ and the platform static libraries, less those marked with the
# target property VEXA_TEST_ONLY.

if(CMAKE_SCRIPT_MODE_FILE)
    find_program(NM nm REQUIRED)
    find_program(GREP grep REQUIRED)
    file(GLOB shared LIST_DIRECTORIES false ${STAGE_BIN}/*.so ${STAGE_BIN}/*.so.*)
    string(REPLACE "|" ";" static "${STATIC_LIBS}")
    set(libs ${shared} ${static})
    if(NOT libs)
        message(FATAL_ERROR "no shipped library found in ${STAGE_BIN}")
    endif()
    set(failed "")
    foreach(lib IN LISTS libs)
        execute_process(COMMAND ${NM} -C ${lib} COMMAND ${GREP} -E "testing::|gtest|GTest"
                        OUTPUT_VARIABLE hits ERROR_QUIET RESULTS_VARIABLE rcs)
        list(GET rcs 0 nmRc)
        if(NOT nmRc EQUAL 0)
            message(FATAL_ERROR "nm failed on ${lib}")
        endif()
        if(hits)
            string(SUBSTRING "${hits}" 0 400 some)
            string(APPEND failed "${lib}:\n${some}...\n")
        endif()
    endforeach()
    if(failed)
        message(FATAL_ERROR "Test code in shipped libraries:\n${failed}")
    endif()
    list(LENGTH libs checked)
    message(STATUS "${checked} shipped libraries hold no test code")
    return()
endif()

# Static library targets of dir and its sub-folders that ship.
function(vexa_shipped_static_libs out dir)
    set(found "")
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
        get_target_property(type ${t} TYPE)
        get_target_property(testOnly ${t} VEXA_TEST_ONLY)
        if(type STREQUAL "STATIC_LIBRARY" AND NOT testOnly)
            list(APPEND found "$<TARGET_FILE:${t}>")
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        vexa_shipped_static_libs(more ${sub})
        list(APPEND found ${more})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

if(VEXA_BUILD_TESTS)
    vexa_shipped_static_libs(platform_libs ${CMAKE_SOURCE_DIR}/platform)
    list(JOIN platform_libs "|" platform_libs)
    add_test(NAME shipped_libraries_hold_no_test_code
             COMMAND ${CMAKE_COMMAND} -DSTAGE_BIN=${VEXA_STAGE_DIR}/bin "-DSTATIC_LIBS=${platform_libs}"
                     -P ${CMAKE_CURRENT_LIST_FILE})
endif()
