# Warning flags shared by every target of the project, and the helper that registers a test.

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${CALCULATOR_WERROR}>:-Werror>)

# calculator_discover_tests(TARGET [TEST_PREFIX P] [TEST_FILTER F] [ENVIRONMENT VAR=VALUE...]
#                           [PROPERTIES NAME VALUE...])
# Registers the GoogleTest tests of TARGET with CTest. Every test runs on Qt's offscreen
# platform and away from the desktop settings of the machine that runs it (no desktop
# named, GSettings in memory, an empty config folder), then with ENVIRONMENT on top.
# gtest_discover_tests itself keeps only the first entry of a list-valued property, so the
# environment is set from an include file of our own once the tests are known.
function(calculator_discover_tests target)
  cmake_parse_arguments(ARG "" "TEST_PREFIX;TEST_FILTER" "ENVIRONMENT;PROPERTIES" ${ARGN})
  string(MAKE_C_IDENTIFIER "${target}_${ARG_TEST_PREFIX}" list)
  set(filter_args)
  if(ARG_TEST_FILTER)
    set(filter_args TEST_FILTER "${ARG_TEST_FILTER}")
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${ARG_TEST_PREFIX}"
    ${filter_args}
    TEST_LIST ${list}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${ARG_PROPERTIES})
  set(environment
    "QT_QPA_PLATFORM=offscreen"
    "GSETTINGS_BACKEND=memory"
    "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/no-config"
    ${ARG_ENVIRONMENT})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${list}_environment.cmake")
  file(WRITE "${include_file}"
    "if(${list})\n"
    "  set_tests_properties(\${${list}} PROPERTIES\n"
    "    ENVIRONMENT [==[${environment}]==]\n"
    "    ENVIRONMENT_MODIFICATION [==[XDG_CURRENT_DESKTOP=unset:]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# calculator_add_test(NAME SOURCES... LIBRARIES... [ENVIRONMENT...] [PROPERTIES...])
# Builds a GoogleTest executable with the project's warnings and registers its tests as
# calculator_discover_tests does.
function(calculator_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} project_warnings GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  calculator_discover_tests(${name} ENVIRONMENT ${ARG_ENVIRONMENT} PROPERTIES ${ARG_PROPERTIES})
endfunction()
