# calculator_add_test: the one way a GoogleTest program of the project is built and
# registered with CTest.
#
# calculator_add_test(NAME
#   SOURCES file...              the program's sources
#   [LIBRARIES lib...]           what it links besides GoogleTest
#   [OWN_MAIN]                   a source defines main(); otherwise gtest_main's runs
#   [DEFINITIONS NAME=VALUE...]  compile definitions (TEST_DATA_DIR is always defined)
#   [DEPENDS target...]          targets to build first (a child program, a schema)
#   [ENVIRONMENT VAR=VALUE...]   the tests' environment, on top of the common one below
#   [PROPERTIES NAME VALUE...]   further CTest properties (TIMEOUT 60, say)
#   [TEST_PREFIX prefix]         put before the name of every test
#   [TEST_FILTER pattern]        register only the tests that match (--gtest_filter syntax)
#   [REPEAT_UNDER VAR=VALUE...]  register the tests matching REPEAT_FILTER once more under
#   [REPEAT_FILTER pattern]      each setting, named with the setting after the prefix;
#                                "[label] VAR=VALUE" names the repetition with label instead
#   )
#
# Every test runs on Qt's offscreen platform and away from the desktop settings of the
# machine that runs it (no desktop named, GSettings in memory, an empty config folder).
# Its scratch files and Qt's runtime folder lie in the build tree, so that even a test
# killed by its timeout leaves nothing in /tmp.
# CTest names are the GoogleTest names: a parameterized suite names its rows with a name
# generator (tests/support/RowName.h), never with the printed parameter.

set(CALCULATOR_TEST_TMPDIR ${PROJECT_BINARY_DIR}/test-scratch)
set(CALCULATOR_TEST_RUNTIME_DIR ${PROJECT_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${CALCULATOR_TEST_TMPDIR} ${CALCULATOR_TEST_RUNTIME_DIR})
# Qt takes a runtime folder only if it is the user's alone; otherwise it makes its own
# under /tmp.
file(CHMOD ${CALCULATOR_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
  OWNER_EXECUTE)

# The part of every test's environment that keeps it away from the machine that runs it: no
# desktop named, GSettings in memory, an empty config folder, and scratch files and runtime
# folder in the build tree. calculator_add_test gives it to GoogleTest programs; the scripts'
# tests get it from calculator_isolate_tests.
function(_calculator_isolation out)
  set(${out}
    "GSETTINGS_BACKEND=memory"
    "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/no-config"
    "TMPDIR=${CALCULATOR_TEST_TMPDIR}"
    "XDG_RUNTIME_DIR=${CALCULATOR_TEST_RUNTIME_DIR}"
    ${CALCULATOR_TARGET_ENVIRONMENT}
    PARENT_SCOPE)
endfunction()

# calculator_isolate_tests(TEST...): the isolation above for tests added with add_test.
function(calculator_isolate_tests)
  _calculator_isolation(environment)
  set_tests_properties(${ARGN} PROPERTIES
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "XDG_CURRENT_DESKTOP=unset:")
endfunction()

function(calculator_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TEST_PREFIX;TEST_FILTER;REPEAT_FILTER"
    "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;ENVIRONMENT;PROPERTIES;REPEAT_UNDER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} project_warnings GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data" ${ARG_DEFINITIONS})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  _calculator_register_tests(${name} "${ARG_TEST_PREFIX}" "${ARG_TEST_FILTER}"
    "${ARG_ENVIRONMENT}" "${ARG_PROPERTIES}")
  foreach(setting IN LISTS ARG_REPEAT_UNDER)
    if(setting MATCHES "^\\[([^]]+)\\] (.*)$")
      set(label "${CMAKE_MATCH_1}")
      set(setting "${CMAKE_MATCH_2}")
    else()
      string(REGEX REPLACE "[^A-Za-z0-9.]+" "_" label "${setting}")
    endif()
    set(environment ${ARG_ENVIRONMENT} ${setting})
    _calculator_register_tests(${name} "${ARG_TEST_PREFIX}${label}." "${ARG_REPEAT_FILTER}"
      "${environment}" "${ARG_PROPERTIES}")
  endforeach()
endfunction()

# gtest_discover_tests keeps only the first entry of a list-valued property, so the
# environment is set from an include file of our own once the tests are known.
function(_calculator_register_tests target prefix filter environment properties)
  string(MAKE_C_IDENTIFIER "${target}_${prefix}" list)
  set(filter_args)
  if(filter)
    set(filter_args TEST_FILTER "${filter}")
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}"
    ${filter_args}
    NO_PRETTY_VALUES
    TEST_LIST ${list}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
  _calculator_isolation(isolation)
  set(environment "QT_QPA_PLATFORM=offscreen" ${isolation} ${environment})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${list}_environment.cmake")
  file(WRITE "${include_file}"
    "if(${list})\n"
    "  set_tests_properties(\${${list}} PROPERTIES\n"
    "    ENVIRONMENT [==[${environment}]==]\n"
    "    ENVIRONMENT_MODIFICATION [==[XDG_CURRENT_DESKTOP=unset:]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
