/*
 * Supplies the names and the colour that represent a strip. All lookups go through stripAt, so a
 * missing engine or a bad strip number ends in a fallback value.
 */
#include "gui/assign/StripLabel.h"

#include "gui/dialogs/ChannelIcons.h"
#include "model/audio/ae.h"
#include "model/audio/ae_channel.h"

namespace strip_label
{

ae::Cchannel* stripAt(int strip)
{
    if (AE == nullptr || strip < 0 || strip >= ae::Cchannel::stripCount) return nullptr;
    return AE->strips[strip];
}

// The long name wins, then the short one; a null or empty text counts as missing, and "?" is the
// last resort.
juce::String shortLabel(int strip)
{
    const ae::Cchannel* s = stripAt(strip);
    if (s != nullptr && s->longName != nullptr && s->longName[0] != 0)
        return juce::String::fromUTF8(s->longName);
    if (s != nullptr && s->name != nullptr && s->name[0] != 0) return juce::String::fromUTF8(s->name);
    return "?";
}

juce::String shownName(int strip)
{
    const ae::Cchannel* s = stripAt(strip);
    if (s == nullptr || s->actName == nullptr) return {};
    // The link thread may rewrite the name while we read it.
    return juce::String::fromUTF8(s->actName->textCopy().c_str());
}

// Without a strip or colour parameter, the colour of position 0 is used.
uint32_t colour(int strip)
{
    const ae::Cchannel* s = stripAt(strip);
    return chColor(s != nullptr && s->actCol != nullptr ? s->actCol->getPos() : 0);
}

} // namespace strip_label
