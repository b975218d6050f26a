# orvane_test(NAME SOURCES... LIBS lib...) — one test executable, its tests discovered by ctest.
function(orvane_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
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
    gtest_discover_tests(${name} PROPERTIES LABELS "${labels}" ${lock} DISCOVERY_TIMEOUT 60)
endfunction()
