#pragma once

#include "gui/channel/ChannelPages.h"

// The insert 1 or insert 2 page. So far only whether the selected channel has that insert: the
// home area shows the page only then.
class InsertView : public ChannelPagePlaceholder
{
public:
    InsertView(int w, int h, bool firstInsert, MainComponent* owner);

    bool isAvailable() const;
    bool isFirst() const { return first; }
    MainComponent* getOwner() const { return owner; }

private:
    const bool first;
    MainComponent* const owner;
};
