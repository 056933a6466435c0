# Shared settings for the project's own targets.
add_library(vexo_warnings INTERFACE)
target_compile_options(vexo_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
# A batch includes its sources, and GCC takes an included source for a header: it would warn about
# every test case derived from a fixture in an anonymous namespace.
target_compile_options(vexo_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)

# Makes `folder` (relative to the repository) includable as "folder/..." by the target and by what
# links it, through an include root of the target's own that holds only that folder. No target sees
# the repository root, so a layer reaches only its own headers and those of the layers it links.
function(vexo_expose_headers target folder)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# A static library of one layer, with the sources listed by the caller; its headers are those of
# its folder.
function(vexo_add_layer name folder)
    add_library(${name} STATIC ${ARGN})
    vexo_expose_headers(${name} ${folder})
    target_link_libraries(${name} PRIVATE vexo_warnings)
endfunction()

# The layers from the bottom up, each with the folders its code may include. For every layer that is
# built, a generated file compiled with the layer's include path fails the build when a folder it
# may not include is visible (a link to a higher layer, the repository root as an include
# directory) or when its own is not.
set(VEXO_LAYER_FOLDERS core model link library gui app resources/pictures resources/snapshots)
set(VEXO_LAYER_RULES
    "vexo_core=core"
    "vexo_model=core model"
    "vexo_link=core model link"
    "vexo_library=core model library"
    "vexo_gui=core model link library gui resources/pictures"
    "vexo_app=core model link library gui app resources/pictures resources/snapshots")

function(vexo_check_layers)
    # One header of each folder stands for the folder.
    foreach(folder IN LISTS VEXO_LAYER_FOLDERS)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        list(SORT headers)
        list(GET headers 0 probe_${folder})
    endforeach()
    foreach(rule IN LISTS VEXO_LAYER_RULES)
        string(REPLACE "=" ";" rule ${rule})
        list(GET rule 0 layer)
        list(GET rule 1 allowed)
        if(NOT TARGET ${layer})
            continue()
        endif()
        string(REPLACE " " ";" allowed ${allowed})
        set(text "// Generated: the folders that ${layer} may and may not include.\n")
        foreach(folder IN LISTS VEXO_LAYER_FOLDERS)
            set(header ${probe_${folder}})
            if(layer STREQUAL vexo_${folder})
                string(APPEND text "#if !__has_include(\"${header}\")\n#error \"${layer} does not see its own ${folder}/\"\n#endif\n")
            elseif(NOT folder IN_LIST allowed)
                string(APPEND text "#if __has_include(\"${header}\")\n#error \"${layer} sees ${folder}/, which it may not include\"\n#endif\n")
            endif()
        endforeach()
        set(source ${PROJECT_BINARY_DIR}/layer_checks/${layer}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "${text}")
        add_library(${layer}_check OBJECT ${source})
        target_link_libraries(${layer}_check PRIVATE ${layer})
    endforeach()
endfunction()

# A GoogleTest executable registered with CTest, one test per case, labelled with the executable's
# name (so a partial build can run its own: ctest -L); PROPERTIES go to every case. With DISPLAY
# each case asks for a virtual display of its own (see scripts/displays).
function(vexo_add_test_executable name)
    cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main vexo_warnings)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # Checked-in data (golden files, manifests) is found from the source tree, not from __FILE__,
    # which the compiler cache may make relative.
    target_compile_definitions(${name} PRIVATE VEXO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # GCC 12 reports false overlaps inside std::string at high optimisation.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
    if(ARG_DISPLAY)
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/on-display)
        list(APPEND ARG_PROPERTIES RESOURCE_GROUPS displays:1)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${name} ${ARG_PROPERTIES})
endfunction()
