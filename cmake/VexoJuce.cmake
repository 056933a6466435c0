# JUCE's modules are compiled once into one static library that every other target links.
# Without the GUI only the modules below the GUI layers are built, which keeps sanitizer
# builds small.
find_package(JUCE CONFIG REQUIRED)

set(VEXO_JUCE_MODULES juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices)
if(VEXO_BUILD_GUI)
    list(APPEND VEXO_JUCE_MODULES juce_graphics juce_gui_basics juce_gui_extra
         juce_audio_formats juce_audio_utils)
endif()

add_library(vexo_juce STATIC)
foreach(module IN LISTS VEXO_JUCE_MODULES)
    target_link_libraries(vexo_juce PRIVATE juce::${module})
endforeach()
# Debian's packaging links the system's image libraries through a target of its own; the framework's
# own package has none and compiles its bundled copies instead.
if(VEXO_BUILD_GUI AND TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries(vexo_juce PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

target_compile_definitions(vexo_juce
    PUBLIC
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_STANDALONE_APPLICATION=1
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_JACK=0
        JUCE_CHECK_MEMORY_LEAKS=0
        JUCE_APPLICATION_NAME_STRING="VEXO Edit")
target_compile_options(vexo_juce PRIVATE -w)
# Each module is one source that includes the rest of the module already.
set_target_properties(vexo_juce PROPERTIES UNITY_BUILD OFF)

# What the editor asks of the framework where its versions differ (framework/), includable as
# "framework/..." by every target that links it.
set(vexo_framework_root ${PROJECT_BINARY_DIR}/include/vexo_juce)
file(MAKE_DIRECTORY ${vexo_framework_root})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/framework ${vexo_framework_root}/framework SYMBOLIC)
target_include_directories(vexo_juce PUBLIC ${vexo_framework_root})

# Consumers see the modules' headers and definitions, not their sources.
target_include_directories(vexo_juce SYSTEM INTERFACE $<TARGET_PROPERTY:vexo_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(vexo_juce INTERFACE $<TARGET_PROPERTY:vexo_juce,COMPILE_DEFINITIONS>)

# The editor runs on the framework as the distribution ships it. Where the framework's sources are
# those of JUCE 7.0.5, it is built from copies of some of them edited (cmake/juce/FrameworkEdits.cmake),
# which make an idle editor sleep and meters cheaper. Anywhere else, and with VEXO_JUCE_EDITS off, it
# builds on the framework unchanged, and configuration then reads none of the framework's sources.
# VEXO_JUCE_EDITED tells whether the edits were made.
option(VEXO_JUCE_EDITS "Edit the framework's sources where they are those of JUCE 7.0.5" ON)
# Edits named here are left out, to measure what each buys: repaint-timer, opaque-clear, paint-alone,
# blit. The display-event fix is always made.
set(VEXO_JUCE_EDITS_SKIP "" CACHE STRING "Edits of the framework left out (see cmake/juce/FrameworkEdits.cmake)")
set(VEXO_JUCE_EDITED OFF)
if(VEXO_JUCE_EDITS)
    include(${CMAKE_CURRENT_LIST_DIR}/juce/FrameworkEdits.cmake)
endif()
