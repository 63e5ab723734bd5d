#pragma once

#include <QString>

// The texts the framework layer shows on its own: document failures, its dialogs, the
// printing progress and the text pane's context menu.
namespace FrameworkText {

enum class Id {
    FileTooLarge,
    FailedToOpenDocument,
    FailedToSaveDocument,
    FailedToStartPrint,
    FailedToCreateDocument,
    OpenTitle,
    SaveChanges,
    SaveAsTitle,
    AllFilesFilter,
    PrintingTitle,
    PrintingProgress,
    MenuUndo,
    MenuCut,
    MenuCopy,
    MenuPaste,
    MenuDelete,
    MenuSelectAll,
    OutOfMemory,
    BackupLeftOver,
};

QString text(Id id);

} // namespace FrameworkText
