# Configures the editor against a copy of the installed framework whose sources are not those the
# framework edits were made for: the three sources that JUCE 8 renamed are renamed here too, and one
# anchor of the fourth is changed. With the edits off configuration reads none of the framework's
# sources; with them on it names what differs in one line and goes on with the framework unchanged.
# Usage: cmake -DSOURCE_DIR=<repository> -DJUCE_DIR=<the framework's package folder>
#              -DJUCE_MODULES_DIR=<its modules> -DJUCE_VERSION=<its version> -DWORK=<scratch folder>
#              -P framework_variant_test.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# A tree of links to the framework's files, so that the copy costs no more than its folders. Debian's
# package names its modules by absolute path, so its package folder and modules are linked apart
# and the package's files rewritten to name the copies; a framework installed in a prefix of its
# own finds everything from its package folder, so the whole prefix is linked. The copy is what the
# framework's own install would be: Debian's target for the system's image libraries is left out,
# so that configuration is seen to go on without it.
file(READ ${JUCE_DIR}/JUCEConfig.cmake config)
string(FIND "${config}" "${JUCE_MODULES_DIR}" modules_named)
if(modules_named EQUAL -1)
    get_filename_component(prefix ${JUCE_DIR}/../../.. ABSOLUTE)
    file(RELATIVE_PATH package_in_prefix ${prefix} ${JUCE_DIR})
    file(RELATIVE_PATH modules_in_prefix ${prefix} ${JUCE_MODULES_DIR})
    execute_process(COMMAND cp -rs ${prefix} ${WORK}/prefix COMMAND_ERROR_IS_FATAL ANY)
    set(package ${WORK}/prefix/${package_in_prefix})
    set(modules ${WORK}/prefix/${modules_in_prefix})
else()
    set(package ${WORK}/package)
    set(modules ${WORK}/modules)
    execute_process(COMMAND cp -rs ${JUCE_DIR} ${package} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND cp -rs ${JUCE_MODULES_DIR} ${modules} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB package_files ${package}/*.cmake)
    foreach(file IN LISTS package_files)
        file(READ ${file} text)
        string(REPLACE "${JUCE_MODULES_DIR}" "${modules}" text "${text}")
        string(REPLACE "${JUCE_DIR}" "${package}" text "${text}")
        string(REGEX REPLACE "[^\n]*pkgconfig_target\\(JUCE_IMG_LINUX_DEPS[^\n]*\n" "" text "${text}")
        string(REGEX REPLACE "[^\n]*juce::pkgconfig_JUCE_IMG_LINUX_DEPS[^\n]*\n" "" text "${text}")
        file(REMOVE ${file})
        file(WRITE ${file} "${text}")
    endforeach()
endif()

# The sources JUCE 8 renamed.
set(renamed juce_events/native/juce_linux_Messaging.cpp juce_gui_basics/native/juce_linux_Windowing.cpp
            juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp)
foreach(source IN LISTS renamed)
    if(EXISTS ${modules}/${source})
        string(REGEX REPLACE "\\.cpp$" "_renamed.cpp" new_name ${modules}/${source})
        file(RENAME ${modules}/${source} ${new_name})
    endif()
endforeach()
# One anchor of an edit changed.
set(changed ${modules}/juce_gui_basics/components/juce_Component.cpp)
file(READ ${changed} text)
string(REPLACE "flags.opaqueFlag = shouldBeOpaque;\n" "flags.opaqueFlag = (shouldBeOpaque);\n" text "${text}")
file(REMOVE ${changed})
file(WRITE ${changed} "${text}")

set(expected_line "The editor's edits of the framework were made for JUCE 7.0.5; the JUCE ${JUCE_VERSION} found has no native/juce_linux_Messaging.cpp, native/juce_linux_Windowing.cpp, native/x11/juce_linux_XWindowSystem.cpp and has another components/juce_Component.cpp: building on it unchanged")

set(failures "")
foreach(edits IN ITEMS ON OFF)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK}/build-${edits} -G Ninja
                            -DJUCE_DIR=${package} -DVEXO_JUCE_EDITS=${edits}
                            -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_BENCH=OFF
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        string(APPEND failures "edits ${edits}: configuration failed:\n${output}\n")
        continue()
    endif()
    string(REGEX MATCHALL "[^\n]*edits of the framework[^\n]*" lines "${output}")
    if(edits AND NOT "${lines}" STREQUAL "${expected_line}")
        string(APPEND failures "edits ON: expected the one line\n  ${expected_line}\ngot\n  ${lines}\n")
    elseif(NOT edits AND lines)
        string(APPEND failures "edits OFF: expected no line about the edits, got\n  ${lines}\n")
    endif()
    file(READ ${WORK}/build-${edits}/CMakeCache.txt cache)
    string(FIND "${cache}" "JUCE_MODULES_DIR:INTERNAL=${modules}\n" configured_on_copy)
    if(configured_on_copy EQUAL -1)
        string(APPEND failures "edits ${edits}: configured against another framework than the copy\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
