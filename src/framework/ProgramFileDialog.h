#pragma once

#include <QFileDialog>

class QLineEdit;

// Qt's file dialog as the program's dialogs behave: a name holding "*" or "?" is a pattern
// that lists what matches, never a file name; choosing a type leaves the typed name alone;
// "All Files" shows every file; a file to save must go into a folder that exists; no file is
// read to pick its icon.
class ProgramFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    ProgramFileDialog(QWidget *parent, const QString &caption, const QStringList &filters);

    void accept() override;

private:
    void keepTheNameAcrossTypes();
    void showEveryFileForAllFiles();
    bool listMatches(const QString &typed);
    bool folderIsMissing(const QString &file);

    QLineEdit *m_name = nullptr;
    QString m_nameBeforeType;
};
