# Edits of the framework's sources, made as text on copies of them. Each edit replaces the one place
# where its anchor stands in the source as shipped. An anchor that stands nowhere, more than once, or
# where an earlier edit changed the text around it, means that the source is not the one the edits
# were made for: that edit is not made, and the source is added to the global property
# VEXO_JUCE_UNMATCHED, so that the build leaves the framework unchanged.

# How often (0, 1 or 2 for more) `from` stands in `text`.
function(vexo_occurrences text from out_var)
    set(count 0)
    string(FIND "${text}" "${from}" at)
    while(NOT at EQUAL -1 AND count LESS 2)
        math(EXPR count "${count} + 1")
        math(EXPR next "${at} + 1")
        string(SUBSTRING "${text}" ${next} -1 text)
        string(FIND "${text}" "${from}" at)
    endwhile()
    set(${out_var} ${count} PARENT_SCOPE)
endfunction()

# Replaces `from` with `to` in the variable `text_var`, a source read with its shipped text in
# `<text_var>_shipped` and its name in `<text_var>_file`.
function(vexo_replace_once text_var from to)
    vexo_occurrences("${${text_var}_shipped}" "${from}" shipped)
    vexo_occurrences("${${text_var}}" "${from}" edited)
    if(NOT shipped EQUAL 1 OR NOT edited EQUAL 1)
        set_property(GLOBAL APPEND PROPERTY VEXO_JUCE_UNMATCHED "${${text_var}_file}")
        return()
    endif()
    string(REPLACE "${from}" "${to}" replaced "${${text_var}}")
    set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()
