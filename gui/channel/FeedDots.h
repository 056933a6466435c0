#pragma once

#include <array>
#include <memory>

class SetupViewSendDot;
namespace juce
{
class Component;
}
namespace ae
{
class Cchannel;
}

// The feed dots of a bus, main or matrix, shared by the overview and the input page: one dot per
// strip that can feed it (channels 1-40, aux 1-8, buses 1-16 and, for a matrix, mains 1-4).
namespace feeddots
{

constexpr int channelDots = 40;
constexpr int auxDots = 8;
constexpr int busDots = 16;
constexpr int firstAuxDot = channelDots;
constexpr int firstBusDot = firstAuxDot + auxDots;
constexpr int firstMainDot = firstBusDot + busDots;
constexpr int count = firstMainDot + 4;

using Dots = std::array<std::unique_ptr<SetupViewSendDot>, count>;

// Each dot numbered within its group.
void create(Dots& dots);
// The grid whose columns start at x = left.
void place(Dots& dots, int left);
// Shows the dots the strip's kind has; false when it has none.
bool show(Dots& dots, const ae::Cchannel& s);
// Re-reads the sends that feed strip s.
void refresh(Dots& dots, const ae::Cchannel& s);
// Opens the feed configuration of the selected strip in a call-out box at `at`.
void configure(juce::Component& at);

} // namespace feeddots
