# orvane_test(NAME SOURCES... LIBS lib... [LABELS label...] [SLOW gtest-filter]) — one test
# executable, its tests discovered by ctest. The cases SLOW matches (a --gtest_filter pattern)
# get the label `slow` too, so that `ctest -LE slow` leaves them out.
function(orvane_test name)
    cmake_parse_arguments(ARG "" "SLOW" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} orvane_test_support GTest::gtest_main)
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

# orvane_layer_includes(TARGET FOLDER) — TARGET's headers are included as "FOLDER/name.h".
# Each folder gets an include root of its own that holds only that folder, so a file sees the
# folders of the libraries it links and no others: a header that includes a layer above its
# own fails to compile instead of quietly tying the layers together.
function(orvane_layer_includes target folder)
    set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
    if(NOT EXISTS ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
