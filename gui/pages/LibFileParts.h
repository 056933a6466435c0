#pragma once

#include "core/user_ui.h"
#include "gui/library/FileBrowser.h"
#include "gui/library/Library.h"
#include "gui/pages/LibPresetParts.h"
#include "library/libaction.h"
#include "library/libfile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// What the snapshot and snippet pages share: where a typed name is saved, the question before an
// overwrite, and telling the view that the show gained a scene.
namespace libfileparts
{

// "X:" alone names a drive, never a file.
inline bool driveOnly(const juce::String& name)
{
    return name.length() == 2 && name[1] == ':' && juce::CharacterFunctions::isLetter(name[0]);
}

// The file of type `type` that the typed name stands for: beside the show while it is edited, else in
// the folder the view's browser shows (the library folder without a view). Empty for a name that is
// no plain file name there, so that a typed name never leaves the library.
inline juce::String targetPath(const juce::Component& page, const ncl::CparStr& nameParam,
                               FileItem::FType type)
{
    ce::Clibrary* lib = CE != nullptr ? CE->lib : nullptr;
    const juce::String name = libpreset::text(nameParam);
    juce::File base = LibAction::getLibraryFolder();
    if (libpreset::media()->getPos() == 2 && lib != nullptr && lib->showFolder[0] != 0)
        base = juce::File(juce::String::fromUTF8(lib->showFolder).trimCharactersAtEnd("/"));
    else if (const auto* view = page.findParentComponentOfClass<Library>())
        base = view->browser.getFolder();
    if (name.isEmpty() || driveOnly(name) || libNamedFile(base, name.toRawUTF8()) == juce::File()) return {};
    const juce::File file = libNamedFile(base, (name + FileBrowser::getExtension(type, false)).toRawUTF8());
    return file == juce::File() ? juce::String() : file.getFullPathName();
}

// Asks a CONFIRM question kept in `question`; `then` runs on yes.
inline void askThen(std::unique_ptr<UserUi::Question>& question, const UserUi::Lines& lines,
                    std::function<void()> then)
{
    question = userUi().ask(UserUi::CONFIRM, lines,
                            [then = std::move(then)](UserUi::Answer a)
                            {
                                if (a == UserUi::confirmed) then();
                            });
}

// The name editor's answer: a wrong name is refused, an existing file is replaced only after the
// question `exists`, any other name is saved at once.
inline void saveTyped(const juce::Component& page, const ncl::CparStr& nameParam, FileItem::FType type,
                      std::unique_ptr<UserUi::Question>& question, const UserUi::Lines& exists,
                      std::function<void(const juce::String&)> save)
{
    if (nameParam.textCopy().empty()) return;
    const juce::String path = targetPath(page, nameParam, type);
    if (path.isEmpty())
    {
        userUi().alert(UserUi::ERROR, {"FILE I/O ERROR", "WRONG FILE NAME"}, true);
        return;
    }
    if (!juce::File(path).exists())
    {
        save(path);
        return;
    }
    askThen(question, exists,
            [&page, &nameParam, type, save = std::move(save)]
            {
                // Built again: the answer may come after the show or the folder changed.
                if (const juce::String p = targetPath(page, nameParam, type); p.isNotEmpty()) save(p);
            });
}

// The show in the view gained or changed a scene: it has unsaved changes and its list shows them.
inline void sceneAdded(const juce::Component& page)
{
    if (auto* view = page.findParentComponentOfClass<Library>()) view->showChanged();
}

} // namespace libfileparts
