#include "library/consoleinit_loader.h"

#include "library/libaction.h"
#include "model/control/consoleinit.h"

namespace
{
int loadDefaultDocument(const LibJson& doc, ce::Cscopes* scopes, ce::Cscopes* scopes2, int loadopt,
                        bool quiet, bool routing)
{
    // The recall upgrades and trims the document it is given; the defaults stay as parsed.
    LibJson copy = doc;
    return LibAction::load_snapshot(copy, scopes, scopes2, static_cast<LibAction::Loadopt>(loadopt), quiet,
                                    routing)
               ? 1
               : 0;
}
} // namespace

void installConsoleInitLoader()
{
    setSnapshotDocLoader(loadDefaultDocument);
}
