# Shared settings for the project's own targets.
add_library(vexo_warnings INTERFACE)
target_compile_options(vexo_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)

# A static library of one layer: sources listed by the caller, headers found from the repo root.
function(vexo_add_layer name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE vexo_warnings)
endfunction()

# A GoogleTest executable registered with CTest, one test per case; PROPERTIES go to every case.
function(vexo_add_test_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main vexo_warnings)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # GCC 12 reports false overlaps inside std::string at high optimisation.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
    # Sources may be compiled by relative path (a compiler cache with a base folder), so the tests that
    # find their reference files beside their source run where the compiler did.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         PROPERTIES ${ARG_PROPERTIES})
endfunction()
