#pragma once

#include "core/ncl_listener.h"
#include "core/ncl_par.h"

#include <memory>

namespace ce
{
class CuserControlElement;
}

namespace sfc
{

// What a user control starts beyond the parameter tree: the library's scene actions and the areas
// the editor's fader sections show. The application registers one; without it these do nothing.
class UserControlActions
{
public:
    virtual ~UserControlActions() = default;
    // Option 0 GO, 2 PREV, 3 NEXT, 4 GOPREV, 5 GONEXT, on the editor's own library.
    virtual void sceneGo(int option) = 0;
    // The same on the console's library.
    virtual void sceneGoMixer(int option) = 0;
    virtual void sceneGoTag(int tag, bool quiet) = 0;
    // The fader area section 0..2 (left, centre, right) shows; -1 for none.
    virtual int sectionArea(int section) = 0;
};

void setUserControlActions(UserControlActions* actions);

// The logic of one encoder or push button of a control set: binds itself to a user-control element
// (or one of four fixed functions), keeps its LED state and turns button events into writes.
// Message thread only.
class CsfcUserControl : public ncl::ClistenCallbackHandler
{
    std::unique_ptr<ncl::CparInt> ledStatePar;

public:
    // Button events.
    static constexpr int release = 0;
    static constexpr int press = 1;
    static constexpr int hold = 2;
    static constexpr int forceOff = -1;
    static constexpr int forceOn = -2;
    static constexpr int toggle = -3;

    // Fixed functions.
    static constexpr int usbRecorder = 991;
    static constexpr int sdRecorder = 992;
    static constexpr int muteGroup = 993;
    static constexpr int showControl = 994;

    CsfcUserControl(int controlIndex, bool isEncoder);
    ~CsfcUserControl() override;

    CsfcUserControl(const CsfcUserControl&) = delete;
    CsfcUserControl& operator=(const CsfcUserControl&) = delete;

    void setControl(ce::CuserControlElement* e);
    void setUSBRecorder(int flags);
    void setSDRecorder(int);
    void setMuteGroup(int m);
    void setShowControl(int);
    void setOff();

    static void button_action_handler(int event, ncl::Cpar* target, ncl::Cpar** selectors, int functionType,
                                      int& savedSelection, int& savedPage, int controlIndex);
    // The LED state of a function on its target and selectors; sets the blink period of a tap-tempo
    // target (0 for others).
    static int ledStateOf(int functionType, ncl::Cpar* target, ncl::Cpar* const* selectors, int controlIndex,
                          unsigned& tapPeriod);
    void button_pressed(int event);
    bool button_tap(unsigned ms);

    void listener_callback(int id, ncl::Cnode* node) override;
    virtual void update_handler(int) {}
    virtual void button_handler(bool) {}

    const int controlIndex;
    const bool isEncoder;
    ncl::Cpar* target = nullptr;
    ncl::Cpar* selectors[3] = {};
    int functionType = 0;
    // Kept apart from the element: the sets rebind on every layer change, and a child added to
    // the element each time would grow the control engine's tree and the files written from it.
    ncl::CparInt* const ledState;
    unsigned tapPeriod = 0;
    ce::CuserControlElement* element = nullptr;
    int savedPage = 0;
    int savedSelection = 0;

private:
    void bindFixed(int type, ncl::Cpar* t, ncl::Cnode* watched, ncl::Cnode* aux);
    void resolve();
    void showLedState();

    std::unique_ptr<ncl::Clistener> elementListener;
    std::unique_ptr<ncl::Clistener> targetListener;
    std::unique_ptr<ncl::Clistener> auxListener;
    std::unique_ptr<ncl::Clistener> mediaListener;
};

} // namespace sfc
