/*
 * Edits a parameter as text. Committing writes the field's text to the parameter and reads it
 * back, while a parameter change replaces the text through the listener callback. The field is
 * also its own TextEditor listener, which is how Return, Escape and focus loss arrive here.
 */
#include "gui/widgets/Textbox.h"

#include "core/colors.h"
#include "core/strings.h"
#include "gui/base/Fonts.h"

namespace gui_modules
{

Textbox::Textbox(int w, int h, ncl::Cpar* par) : juce::TextEditor("TextBox", 0)
{
    listener.reassign(par);
    setColour(juce::TextEditor::textColourId, juce::Colour(col_greyscale[6]));
    setColour(juce::TextEditor::backgroundColourId, juce::Colour(col_greyscale[0]));
    setColour(juce::TextEditor::outlineColourId, juce::Colour(col_greyscale[5]));
    setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(col_greyscale[5]));
    setColour(juce::TextEditor::highlightedTextColourId, juce::Colour(colours::nearWhite));
    setColour(juce::TextEditor::highlightColourId, juce::Colour(col_fixcol[16]).withAlpha(0.4f));
    setColour(juce::CaretComponent::caretColourId, juce::Colour(col_fixcol[16]));
    setSelectAllWhenFocused(true);
    addListener(this);
    setFont(fonts::plain(18.0f));
    setIndents(8, 4);
    if (par != nullptr)
    {
        showValue();
        repaint();
    }
    setSize(w, h);
}

Textbox::~Textbox()
{
    removeListener(this);
}

ncl::Cpar* Textbox::getParam() const
{
    return static_cast<ncl::Cpar*>(listener.get_par());
}

juce::String Textbox::valueText(ncl::Cpar* par)
{
    Cstr<32> s;
    par->getString(&s, true, false, false);
    return juce::String::fromUTF8(s.c_str(), s.len());
}

void Textbox::showValue()
{
    // Passing false keeps JUCE from sending a text-change message for an update that did not come
    // from the user.
    if (auto* par = getParam()) setText(valueText(par), false);
}

void Textbox::setParam(ncl::Cpar* par)
{
    listener.reassign(par);
    // Null only unbinds: the old text stays, and commit() does nothing until a parameter is set
    // again.
    if (par == nullptr) return;
    showValue();
    setVisible(true);
    setMultiLine(false, false);
    setReturnKeyStartsNewLine(false);
    setReadOnlyBox(false);
    setScrollbarsShown(false);
    setPopupMenuEnabled(false);
}

void Textbox::setReadOnlyBox(bool readOnly)
{
    // commit() checks this flag, which starts out true, so a new field writes nothing until
    // setParam() with a parameter or a direct call here clears it.
    readOnlyBox = readOnly;
    setReadOnly(readOnly);
    setCaretVisible(!readOnly);
    setSelectAllWhenFocused(!readOnly);
}

void Textbox::commit()
{
    auto* par = getParam();
    if (par == nullptr || readOnlyBox) return;
    par->setString(getText().toRawUTF8(), -1, false, 0, false);
    // Shows the parameter's own text for the value it now holds, which may differ from what was
    // typed.
    showValue();
}

void Textbox::textChanged()
{
    commit();
}

void Textbox::closeCallOut()
{
    if (!inCallOut) return;
    // The parent is taken to be the call-out box, so inCallOut may be set only while the field is
    // its direct child.
    if (auto* box = getParentComponent()) box->exitModalState(0);
}

void Textbox::listener_callback(int, ncl::Cnode* node)
{
    // The callback can carry a node that is no parameter; the cast below is valid only after this
    // check.
    if (node == nullptr || node->isNode()) return;
    setText(valueText(static_cast<ncl::Cpar*>(node)), false);
    repaint();
}

void Textbox::paint(juce::Graphics& g)
{
    g.fillAll(findColour(juce::TextEditor::backgroundColourId));
    g.setColour(findColour(juce::TextEditor::outlineColourId));
    g.drawRect(getLocalBounds(), 2);
}

void Textbox::textEditorReturnKeyPressed(juce::TextEditor&)
{
    commit();
    // Outside a call-out the text is selected again, so the next typing replaces it.
    if (inCallOut)
        closeCallOut();
    else
        selectAll();
}

void Textbox::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    // The text is restored before the box closes, because closing can take the focus away, and
    // textEditorFocusLost() commits whatever the field then holds.
    showValue();
    resized();
    closeCallOut();
}

void Textbox::textEditorFocusLost(juce::TextEditor&)
{
    commit();
    if (inCallOut)
        closeCallOut();
    else
        setHighlightedRegion({});
}

} // namespace gui_modules
