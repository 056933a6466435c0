# Run as a script (cmake -DSOURCE_DIR=... -DSTAMP=... -P VexoGuiOrder.cmake) each time a source of gui/
# changes: it fails the build when an include line of gui/ goes the wrong way.
#
# The folders of gui/ from the bottom up. A folder includes only itself and the folders of lower
# rows; the folders of one row do not include each other.
set(VEXO_GUI_ORDER
    "base"
    "widgets"
    "dialogs"
    "strips"
    "library models"
    "fx assign recorder"
    "routing setup"
    "channel"
    "pages")

set(level 0)
foreach(row IN LISTS VEXO_GUI_ORDER)
    string(REPLACE " " ";" row ${row})
    foreach(folder IN LISTS row)
        set(level_${folder} ${level})
    endforeach()
    math(EXPR level "${level} + 1")
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/gui/*.h ${SOURCE_DIR}/gui/*.cpp)
list(SORT sources)
set(problems "")
foreach(source IN LISTS sources)
    string(REGEX REPLACE "^gui/([^/]+)/.*" "\\1" folder ${source})
    if(NOT DEFINED level_${folder})
        string(APPEND problems "  ${source}: the folder gui/${folder}/ has no place in the order\n")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"gui/")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ".*\"(gui/[^\"]+)\".*" "\\1" header "${line}")
        list(APPEND includers_${header} ${source})
        string(REGEX REPLACE "^gui/([^/]+)/.*" "\\1" target ${header})
        if(target STREQUAL folder)
            continue()
        endif()
        if(NOT DEFINED level_${target} OR NOT level_${target} LESS level_${folder})
            string(APPEND problems "  ${source} includes ${header}: gui/${folder}/ may not include gui/${target}/\n")
        endif()
    endforeach()
endforeach()

# The pages are the views the page table builds. Only the table and a page's own parts (units that
# nothing but the page includes) include a page: a widget, a dialog or a picker that several pages
# share reads what it needs from gui/base/ instead.
file(STRINGS ${SOURCE_DIR}/gui/pages/PageTable.cpp lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"gui/")
foreach(line IN LISTS lines)
    string(REGEX REPLACE ".*\"(gui/[^\"]+)\".*" "\\1" page "${line}")
    if(page MATCHES "^gui/(pages|base)/")
        continue()
    endif()
    string(REGEX REPLACE "\\.h$" "" owner ${page})
    foreach(source IN LISTS includers_${page})
        string(REGEX REPLACE "\\.(h|cpp)$" "" unit ${source})
        if(source MATCHES "^gui/pages/" OR unit STREQUAL owner)
            continue()
        endif()
        foreach(user IN LISTS includers_${unit}.h)
            string(REGEX REPLACE "\\.(h|cpp)$" "" user_unit ${user})
            if(NOT user_unit STREQUAL owner AND NOT user_unit STREQUAL unit)
                string(APPEND problems "  ${source} includes the page ${page}, and ${user} includes ${unit}.h "
                                       "too: only the page table and a page's own parts include a page\n")
                break()
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    string(REPLACE " " ", " order "${VEXO_GUI_ORDER}")
    string(REPLACE ";" " <- " order "${order}")
    message(FATAL_ERROR "Include lines of gui/ that go the wrong way (the order of its folders: ${order}):\n${problems}")
endif()
file(TOUCH ${STAMP})
