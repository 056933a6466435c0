#pragma once

namespace ae
{

// Display tables of the output groups.
class Cio
{
public:
    static constexpr int numOutputGroups = 11;
    // Index of the expansion-card output group, whose long name follows the fitted card.
    static constexpr int outputGroupCard = 7;

    // The 11 short output-group names, then the 11 long ones.
    static const char* outpgrpstrings[2 * numOutputGroups];
};

} // namespace ae
