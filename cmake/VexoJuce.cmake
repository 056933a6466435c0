# JUCE's modules are compiled once into one static library that every other target links.
# Without the GUI only the modules below the GUI layers are built, which keeps sanitizer
# builds small.
find_package(JUCE CONFIG REQUIRED)

set(VEXO_JUCE_MODULES juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices)
if(VEXO_BUILD_GUI)
    list(APPEND VEXO_JUCE_MODULES juce_graphics juce_gui_basics juce_gui_extra
         juce_audio_formats)
endif()

add_library(vexo_juce STATIC)
foreach(module IN LISTS VEXO_JUCE_MODULES)
    target_link_libraries(vexo_juce PRIVATE juce::${module})
endforeach()
if(VEXO_BUILD_GUI)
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

# Consumers see the modules' headers and definitions, not their sources.
target_include_directories(vexo_juce SYSTEM INTERFACE $<TARGET_PROPERTY:vexo_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(vexo_juce INTERFACE $<TARGET_PROPERTY:vexo_juce,COMPILE_DEFINITIONS>)
