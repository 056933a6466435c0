# Runs the framework edits' helper (cmake/juce/EditOnce.cmake) on small sources: an edit is made
# only where its anchor stands once in the shipped text and once in the text edited so far; any
# other source is named as unmatched and left as it was.
# Usage: cmake -DHELPER=<EditOnce.cmake> -P juce_edit_once_test.cmake
include(${HELPER})

set(failures "")

# Edits `shipped` with each pair of `edits` (anchor|replacement) in turn and compares the text and
# whether the source came out unmatched.
function(check name shipped expected_text expected_unmatched)
    set_property(GLOBAL PROPERTY VEXO_JUCE_UNMATCHED "")
    set(text "${shipped}")
    set(text_shipped "${shipped}")
    set(text_file "${name}.cpp")
    foreach(edit IN LISTS ARGN)
        string(REPLACE "|" ";" edit "${edit}")
        list(GET edit 0 from)
        list(GET edit 1 to)
        vexo_replace_once(text "${from}" "${to}")
    endforeach()
    get_property(unmatched GLOBAL PROPERTY VEXO_JUCE_UNMATCHED)
    if(expected_unmatched)
        set(expected_unmatched "${name}.cpp")
    else()
        set(expected_unmatched "")
    endif()
    if(NOT text STREQUAL expected_text OR NOT "${unmatched}" STREQUAL "${expected_unmatched}")
        string(APPEND failures "${name}: gave '${text}' (unmatched: '${unmatched}')\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

check(once "a b c" "a B c" FALSE "b|B")
check(two_edits "a b c" "A b C" FALSE "a|A" "c|C")
check(missing "a b c" "a b c" TRUE "x|X")
check(twice_in_shipped "a b b" "a b b" TRUE "b|B")
check(anchor_written_by_an_earlier_edit "a b c" "a bd c" TRUE "b|bd" "d|D")
check(anchor_that_an_earlier_edit_copied "a b c" "a bb c" TRUE "b|bb" "bb|x")
check(anchor_an_earlier_edit_changed "a bc d" "a Bc d" TRUE "b|B" "bc|X")
check(an_unmatched_edit_leaves_the_others "a b c" "A b c" TRUE "a|A" "x|X")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
