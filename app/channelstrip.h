#pragma once

// The mix-view channel strip. Until its fields are built only their order is kept: the row at
// which the field of each channel page 0..9 stands.
class ChannelStrip
{
public:
    static inline int fieldOrder[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
};
