# orvane_test(NAME SOURCES... LIBS lib... [LABELS label...] [SLOW gtest-filter]) — one test
# executable, its tests discovered by ctest. The cases SLOW matches (a --gtest_filter pattern)
# get the label `slow` too, so that `ctest -LE slow` leaves them out.
function(orvane_test name)
    cmake_parse_arguments(ARG "" "SLOW" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        ORVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        ORVANE_RES_DIR="${PROJECT_SOURCE_DIR}/res")
    set(labels ${ARG_LABELS})
    if(NOT labels)
        set(labels unit)
    endif()
    # Windows on the one Xvfb display compete for focus: OpenGL tests run one at a time.
    set(lock "")
    if("gl" IN_LIST labels)
        set(lock RESOURCE_LOCK display)
    endif()
    if(ARG_SLOW)
        gtest_discover_tests(${name} TEST_FILTER "-${ARG_SLOW}"
            PROPERTIES LABELS "${labels}" ${lock} DISCOVERY_TIMEOUT 60)
        # Discovery splits a list given as a property's value, so the slow cases' labels are
        # set once ctest has read their names.
        gtest_discover_tests(${name} TEST_FILTER "${ARG_SLOW}" TEST_LIST ${name}_slow
            PROPERTIES ${lock} DISCOVERY_TIMEOUT 60)
        set(label_slow ${CMAKE_CURRENT_BINARY_DIR}/${name}_label_slow.cmake)
        file(WRITE ${label_slow} "if(${name}_slow)\n"
            "    set_tests_properties(\${${name}_slow} PROPERTIES LABELS \"${labels};slow\")\n"
            "endif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${label_slow})
    else()
        gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" ${lock} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
