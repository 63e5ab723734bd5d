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
    OutOfMemory,
    BackupLeftOver,
};

QString text(Id id);
// The item text of an edit command (ID_EDIT_UNDO and the others); empty for another command.
QString editText(int command);

} // namespace FrameworkText
