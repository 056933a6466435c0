#pragma once

#include "gui/base/ViewState.h"
#include "model/control/ce.h"
#include "model/control/ce_library.h"

// What the library page, the show editor and the preset pages share: the libraries the media
// switch shows, the editor's own library, the scene types of the show records and the name editor's
// size.

// The positions of the library's media switch.
enum LibraryMedia
{
    mixerMedia = 0,
    editMedia = 1,
    showMedia = 2
};

// Scene types of a show's records: the audio clip, the effect preset and the first of the channel
// presets, one per channel kind.
constexpr int clipScene = 1;
constexpr int fxScene = 2;
constexpr int firstChannelScene = ce::Clibrary::firstChannelType;

constexpr int nameEditorWidth = 464;
constexpr int nameEditorHeight = 160;

// The editor's own library; null before the control engine is built.
inline ce::Clibrary* editorLibrary()
{
    return CE != nullptr ? CE->lib : nullptr;
}

// The media switch: which library the page shows.
inline ncl::CparInt* libraryMedia()
{
    return viewState().library.mediasw;
}
