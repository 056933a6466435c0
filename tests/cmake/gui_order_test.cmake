# Runs the include-order check of gui/ (cmake/VexoGuiOrder.cmake) on small trees: a tree that keeps
# the order passes, and each wrong-way include fails the check and is named in its message.
# Usage: cmake -DCHECK=<VexoGuiOrder.cmake> -DWORK=<scratch folder> -P gui_order_test.cmake

# A tree that keeps the order: a page, a part of it that only the page uses, a widget, a shared
# dialog, a model page that a channel page hosts, and the page table.
set(sound_tree
    "gui/pages/PageTable.cpp>gui/routing/Monitor.h"
    "gui/routing/Monitor.h>gui/widgets/Meter.h"
    "gui/routing/Monitor.cpp>gui/routing/Monitor.h"
    "gui/routing/Monitor.cpp>gui/routing/MonitorParts.h"
    "gui/routing/MonitorParts.h>gui/routing/Monitor.h"
    "gui/widgets/Meter.h>gui/base/Page.h"
    "gui/channel/EqView.cpp>gui/models/EqModel.h"
    "gui/models/EqModel.h>gui/dialogs/NameEditor.h"
    "gui/dialogs/NameEditor.h>gui/base/ViewState.h"
    "gui/base/ViewState.h>core/ncl_par.h")

set(failures "")

# Writes the sound tree plus the include lines in ARGN (file>header) and runs the check; `expected`
# empty: the check must pass, else it must fail with that text in its message.
function(check name expected)
    set(root ${WORK}/${name})
    file(REMOVE_RECURSE ${root})
    foreach(pair IN LISTS sound_tree ARGN)
        string(REPLACE ">" ";" pair ${pair})
        list(GET pair 0 source)
        list(GET pair 1 header)
        file(APPEND ${root}/${source} "#include \"${header}\"\n")
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -DSTAMP=${root}/stamp -P ${CHECK}
                    RESULT_VARIABLE result ERROR_VARIABLE message)
    if(expected STREQUAL "")
        if(NOT result EQUAL 0 OR NOT EXISTS ${root}/stamp)
            string(APPEND failures "${name}: a sound tree was refused:\n${message}\n")
        endif()
    else()
        string(FIND "${message}" "${expected}" at)
        if(result EQUAL 0 OR at EQUAL -1 OR EXISTS ${root}/stamp)
            string(APPEND failures "${name}: expected a refusal naming\n  ${expected}\ngot (${result}):\n${message}\n")
        endif()
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

check(sound "")
check(widget_includes_a_page "gui/widgets/RtaGraph.cpp includes gui/routing/Monitor.h: gui/widgets/ may not include gui/routing/"
      "gui/widgets/RtaGraph.cpp>gui/routing/Monitor.h")
check(dialog_includes_a_page "gui/dialogs/NameEditor.cpp includes gui/routing/Monitor.h: gui/dialogs/ may not include gui/routing/"
      "gui/dialogs/NameEditor.cpp>gui/routing/Monitor.h")
check(model_page_includes_a_channel_page "gui/models/EqModel.cpp includes gui/channel/EqView.h: gui/models/ may not include gui/channel/"
      "gui/models/EqModel.cpp>gui/channel/EqView.h")
check(one_row_includes_its_neighbour "gui/models/EqModel.h includes gui/fx/FxRack.h: gui/models/ may not include gui/fx/"
      "gui/models/EqModel.h>gui/fx/FxRack.h")
# A picker that several pages share reads a page: the circle between a page and its picker.
check(shared_picker_includes_a_page
      "gui/routing/SourceSelector.cpp includes the page gui/routing/Monitor.h, and gui/channel/InputSource.cpp includes gui/routing/SourceSelector.h too"
      "gui/routing/SourceSelector.cpp>gui/routing/Monitor.h" "gui/channel/InputSource.cpp>gui/routing/SourceSelector.h")
check(folder_without_a_place "gui/extras/Thing.cpp: the folder gui/extras/ has no place in the order"
      "gui/extras/Thing.cpp>gui/base/Page.h")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
