# Run as a script (cmake -DSOURCE_DIR=... -P VexoGuiLook.cmake): fails when a source of gui/ or app/
# writes a colour or a font face by value. Colours are named in core/colors.h (or taken from the two
# colour tables), faces in gui/base/Fonts.h. A bit mask that merely looks like a colour carries
# "Mask" in its name.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/gui/*.h ${SOURCE_DIR}/gui/*.cpp
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
list(SORT sources)
set(problems "")
foreach(source IN LISTS sources)
    if(source STREQUAL "gui/base/Fonts.h")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "0[xX][fF][fF][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F]|\"(Arial|Liberation Sans)\"")
    foreach(line IN LISTS lines)
        if(line MATCHES "Mask")
            continue()
        endif()
        string(STRIP "${line}" line)
        string(APPEND problems "  ${source}: ${line}\n")
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "Colours or faces written by value (name them in core/colors.h or gui/base/Fonts.h):\n${problems}")
endif()
