#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace gui_modules
{

// A one-line field that edits a parameter as text: commits on Return and on focus loss, restores the
// parameter's text on Escape. Inside a call-out box (inCallOut) each of these also closes the box.
class Textbox : public juce::TextEditor, public juce::TextEditor::Listener, public ncl::ClistenCallbackHandler
{
public:
    Textbox(int w, int h, ncl::Cpar* par);
    ~Textbox() override;

    void setParam(ncl::Cpar* par);
    void setReadOnlyBox(bool readOnly);
    // Commits the current text as Return does, without closing and without selecting.
    void textChanged();

    void listener_callback(int id, ncl::Cnode* node) override;
    void paint(juce::Graphics& g) override;

    void textEditorReturnKeyPressed(juce::TextEditor&) override;
    void textEditorEscapeKeyPressed(juce::TextEditor&) override;
    void textEditorFocusLost(juce::TextEditor&) override;

    // The parameter's value text as this field shows it (at most 31 characters).
    static juce::String valueText(ncl::Cpar* par);

    bool readOnlyBox = true;
    bool inCallOut = false;

private:
    ncl::Cpar* getParam() const;
    void showValue();
    void commit();
    void closeCallOut();

    ncl::Clistener listener{this, nullptr, 0};
};

} // namespace gui_modules
