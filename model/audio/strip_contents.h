#pragma once

// Positions of a strip's parts in a scope's content flags; a stored scope holds them in this order.
namespace stripcontents
{
enum Content
{
    CONN,
    IN,
    FILTER,
    DELAY,
    GATE,
    DYN,
    EQ,
    INS1,
    INS2,
    CONFIG,
    CUST,
    TAGS,
    PAN,
    FDR,
    MUTE,
    // The inserts, as the channel tool names them.
    PRE = INS1,
    POST = INS2
};

constexpr int numContents = MUTE + 1;
} // namespace stripcontents
