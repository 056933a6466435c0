#pragma once

#include "link/surface_host.h"
#include "link/user_control.h"

#include <array>
#include <memory>

namespace ce
{
class CuserControlBlock;
}

namespace sfc
{

class Ckzt_user_section;

// A control of a section as the sets and the surfaces use it.
class Ckzt_user_element : public CsfcUserControl, public SurfaceUserControl
{
public:
    Ckzt_user_element(int setIndex, Ckzt_user_section* section, bool isEncoder);

    void button_handler(bool down) override;
    void knob_touch(bool touched) { pressed = touched; }
    // What the wheel moves while this button is held: an effect parameter, or the channel selection
    // of the channel previous/next keys; null otherwise.
    ncl::Cpar* get_wheel_par() const;
    // The DAW V-pot a held DAW V-pot key turns with the wheel; -1 for none.
    int get_wheel_daw_idx() const;

    int getMode() override { return functionType; }
    juce::String getCaption() override;
    ncl::Cpar* getLedState() override { return ledState; }
    unsigned getTapPeriod() override { return tapPeriod; }
    ncl::Cpar* getTarget() override { return target; }
    int getIndexG() override;
    int getIndexH() override;
    ncl::Cpar* getValue() override { return selectors[2]; }
    void button_pressed(int event) override { CsfcUserControl::button_pressed(event); }
    bool button_tap(unsigned intervalMs) override { return CsfcUserControl::button_tap(intervalMs); }

    bool pressed = false;
    Ckzt_user_section* const section;
};

// One section of a set: an encoder and two buttons bound to one block of a user-control layer.
class Ckzt_user_section
{
public:
    Ckzt_user_section(int sectionNumber, int setIndex);

    void setControls(ce::CuserControlBlock* b);
    void setOff();
    void setDaw();
    void setUSBRecorder();
    void setSDRecorder();
    void setMuteGroups();
    void setShowControl();
    void set_header(const char* text);

    const int number;
    std::unique_ptr<Ckzt_user_element> encoder;
    std::unique_ptr<Ckzt_user_element> upper;
    std::unique_ptr<Ckzt_user_element> lower;
    ce::CuserControlBlock* block = nullptr;
    // Only sections 4-7 carry a header.
    std::unique_ptr<ncl::CparStr> header;

private:
    // The fixed function of a recorder, mute-group or show mode: sections 4-7 only.
    template <class Bind> void setFixed(Bind bind);
};

// The four sections of one custom-control window (index 0-3) or of the Tavix surface (4): they show
// the user-control layer the set's layer preference chooses, or the DAW layer while DAW buttons
// are in use. Message thread only.
class CuserControlSet : public ncl::ClistenCallbackHandler, public SurfaceUserControls
{
public:
    static constexpr int sections = 4;

    explicit CuserControlSet(int index);
    ~CuserControlSet() override;

    void listener_callback(int id, ncl::Cnode* node) override;

    void selectSet(int set) override;
    ncl::Cnode* getElement(int section) override;
    ncl::Cpar* getElementLed(int section) override;
    ncl::Cpar* getElementColour(int section) override;
    SurfaceUserControl* getControl(int section, int control) override;

    Ckzt_user_section* section(int j) const { return sectionList[static_cast<size_t>(j)].get(); }

    const int index;

private:
    void bindLayer(int layer);

    std::array<std::unique_ptr<Ckzt_user_section>, sections> sectionList;
    std::vector<std::unique_ptr<ncl::Clistener>> listeners;
};

} // namespace sfc
