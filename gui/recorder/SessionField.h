#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace gui_modules
{
class TextLabel;
}

// One row of a card's session list: the session's number, date and time or name, how it was
// recorded (linked, rate, channels); dimmed when its rate is not the console's.
class SessionField : public juce::Component
{
public:
    SessionField(int width, int height, int slot, int row);
    ~SessionField() override;

    // The entry at `index` (0-based) of `count` sessions; the newest (index 0) carries the highest
    // number.
    void setSession(int slot, int index, int count, const std::string& sessionEntry,
                    const std::string& nameEntry);
    void checkSampleRate();
    void paint(juce::Graphics& g) override;

    juce::String numberText() const;
    juce::String dateText() const;
    juce::String timeText() const;
    juce::String nameText() const;
    bool nameShown() const;
    bool dateShown() const;
    juce::Colour dateColour() const;
    // The channel caption drawn, or empty.
    juce::String channelText() const;
    int linkCode() const { return link; }

    // The owning list marks the current entry's row.
    void select(bool on);
    bool selected = false;

private:
    std::unique_ptr<gui_modules::TextLabel> number, date, time, name;
    int slot;
    int row;
    int link = -2;
    int rate = -1;
    int channels = -1;
};
