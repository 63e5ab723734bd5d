#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

// Every question the program puts to the user passes here, so that tests can answer it.
// Until another one is installed, the real Qt dialogs answer.
class Prompter
{
public:
    enum class Icon { Exclamation, Error, Information };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    struct FileDialog
    {
        enum class Mode { Open, Save };
        Mode mode;
        QString title;
        QString proposedName;
        QStringList filters;
        QString defaultSuffix;
    };

    virtual ~Prompter() = default;

    // A modal message box captioned with the application name.
    virtual Answer message(const QString &text, Icon icon, Buttons buttons = Buttons::Ok) = 0;
    // The chosen file's full path; empty when the user cancelled.
    virtual QString fileName(const FileDialog &dialog) = 0;
    // The print dialog; false when the user cancelled.
    virtual bool printDialog(QPrinter &printer) = 0;
    // Aims the printer at the named printer, the default one for an empty name; false
    // when there is no such printer. It shows nothing, with a window or without.
    virtual bool choosePrinter(QPrinter &printer, const QString &name);

    // Asks whether to save before something is dropped: Yes runs save, No goes on without,
    // Cancel stops. True when the caller may go on.
    static bool saveFirst(const QString &question, const std::function<bool()> &save);

    static Prompter &current();
    // Makes prompter answer from now on; nullptr brings the Qt dialogs back.
    static void install(Prompter *prompter);
};
