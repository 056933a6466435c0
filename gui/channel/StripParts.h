#pragma once

namespace ae
{
class Cchannel;
class Cchfilter;
class Cchinput;
} // namespace ae

// The parts of a strip that several channel pages show, or null where the strip's kind has none
// on the pages.
namespace stripparts
{

// The filter of an input channel.
ae::Cchfilter* inputFilter(ae::Cchannel& s);
// The input whose sources the pages pick: input channels' and aux strips'.
ae::Cchinput* sourcedInput(ae::Cchannel& s);

// The units a delay is shown in, as its switch names them.
extern const char* const delayUnitTexts[5];

} // namespace stripparts
