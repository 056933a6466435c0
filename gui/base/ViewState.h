#pragma once

#include "core/ncl_par.h"

#include <memory>

// What the pages show and edit that is not console state, in one place: the send, tab, input,
// output, source, monitor output, talkback and mute group that the pages show, the set-up page's
// sequence editing and the feed panel's actions, and the groups the pickers reopen on. Each is a
// free-standing parameter, so widgets bind to it and listeners watch it as they do a console
// parameter, and a change made on one page, in the top bar or from a surface reaches every view.
// None is sent to the console or stored; they live until the process ends. Grouped by the page or
// picker that owns each; widgets and shared dialogs reach them here, never through a page.
struct ViewState
{
    // The icon groups of the channel icons.
    static constexpr int iconGroups = 7;

    ViewState();

    struct
    {
        // The send the bus and matrix send page shows, counted within its page: "BUS" 1..16, or
        // "MATRIX" 1..8 (the page redefines it when the send page changes).
        const std::unique_ptr<ncl::CparInt> sendidx;
    } sendView;

    struct
    {
        // Sequence editing: the process blocks and the send tap of an input channel can be dragged.
        const std::unique_ptr<ncl::CparBool> sequenceEdit;
    } setupView;

    // The actions the feed configuration panel applies to every selected feed; 0 is "KEEP".
    struct
    {
        const std::unique_ptr<ncl::CparInt> actmode;
        const std::unique_ptr<ncl::CparInt> actpon;
        const std::unique_ptr<ncl::CparInt> actpan;
        const std::unique_ptr<ncl::CparInt> actlvl;
        const std::unique_ptr<ncl::CparInt> acton;
    } feedPanel;

    struct
    {
        // The effect category the insert page's effect picker opens on.
        const std::unique_ptr<ncl::CparInt> category;
    } insertView;

    struct
    {
        // The strip position of the input the channel input page edits: input channels, then aux.
        const std::unique_ptr<ncl::CparInt> inpidx;
        // What applying a source copies: "KEEP", "SRC->CH" or "CH->SRC" (name, colour and icon).
        const std::unique_ptr<ncl::CparEnum> custcopy;
    } inputEdit;

    struct
    {
        // The global index of the output the output group page edits, and the group it shows.
        const std::unique_ptr<ncl::CparInt> outidx;
        const std::unique_ptr<ncl::CparInt> outgroup;
    } outputEdit;

    struct
    {
        // The source the source page edits: its group (0-based, without OFF) and index within it,
        // and its source id, kept equal to the pair; and the page's tab: 0 settings, 1 icon and
        // colour, 2 tags.
        const std::unique_ptr<ncl::CparInt> srcgrp;
        const std::unique_ptr<ncl::CparInt> srcin;
        const std::unique_ptr<ncl::CparInt> srcidx;
        const std::unique_ptr<ncl::CparInt> tabidx;
    } sourceEdit;

    struct
    {
        // The monitor output the monitor page shows ("PH" or "SPK"), read by the monitor EQ page and
        // its analyser too; and the talkback channel it shows.
        const std::unique_ptr<ncl::CparEnum> monsel;
        const std::unique_ptr<ncl::CparInt> tbsel;
    } monitor;

    struct
    {
        // The selected mute group, 0..7.
        const std::unique_ptr<ncl::CparInt> mgrpidx;
    } muteGroups;

    struct
    {
        // The source group every mute-group source picker shows, minus 1.
        const std::unique_ptr<ncl::CparInt> mutegroup;
    } sourceSelector;

    struct
    {
        // The library page's tab (1 SHOW, 2 SNAP, 3 SNIP, 4 CLIP, 5 FX, 6 CHAN), and which library
        // it shows: 0 the console's, else the editor's own. The latter is the control engine's, as
        // the user controls follow it too.
        const std::unique_ptr<ncl::CparInt> modesw;
        ncl::CparInt* const mediasw;
    } library;

    struct
    {
        // The icon group every icon picker shows.
        const std::unique_ptr<ncl::CparInt> areapar;
    } iconSelector;

    struct
    {
        // The strip the channel tool box copies from, strip index + 1; the channel grid writes it.
        const std::unique_ptr<ncl::CparInt> srcch;
    } toolBox;

    struct
    {
        // The set-up window's tab: connection, general, audio, remote.
        const std::unique_ptr<ncl::CparInt> tabidx;
    } setup;

    struct
    {
        // The effect category the effect rack's tiles open their model picker on.
        const std::unique_ptr<ncl::CparInt> category =
            std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 2);
    } effectRack;

    struct
    {
        // The effect category the effect windows open their model picker on.
        const std::unique_ptr<ncl::CparInt> category =
            std::make_unique<ncl::CparInt>(nullptr, "", nullptr, 0, 0, 2);
    } fxWindow;
};

// The one view state, made on first use.
ViewState& viewState();
