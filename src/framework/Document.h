#pragma once

#include "CommandTarget.h"
#include "Prompter.h"

#include <QObject>
#include <QString>

#include <vector>

class Archive;
class ArchiveException;
class View;

// A document: the file it stands for, its title, whether it changed since it was loaded,
// saved or started, and the views that show it. Loading, saving and the questions around
// them run here; a derived document moves its contents in Serialize.
class Document : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    // What the program calls its documents and files.
    struct Strings
    {
        QString untitled;   // title of a document without a file
        QString filterName; // first entry of the file dialogs' type list
        QString extension;  // with its dot: ".txt"
    };

    explicit Document(Strings strings);
    ~Document() override;

    const QString &pathName() const { return m_pathName; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    bool isModified() const { return m_modified; }
    // The document's file from now on, whether it is there or not; its title follows.
    void setPathName(const QString &path);
    void setModified(bool modified = true);

    void addView(View *view);
    void removeView(View *view);
    const std::vector<View *> &views() const { return m_views; }

    // The file dialog for the program's files, titled for opening or saving; empty when the
    // user cancelled.
    QString askFileName(Prompter::FileDialog::Mode mode) const;
    // Whether fileName reaches this document's file.
    bool isCurrentFile(const QString &fileName) const;

    // Starts an empty, untitled document.
    bool newDocument();
    // Loads the file; on failure says why and, once reading had begun, starts anew.
    bool openDocument(const QString &fileName);
    // Save: to the document's file when it can take it, otherwise under a name asked for.
    bool save();
    // Asks for a name and saves under it.
    bool saveAs();
    // Before the text is dropped: asks whether to save a changed document. False when the
    // user cancelled or the save failed.
    bool saveModified();

signals:
    void titleChanged(const QString &title);
    // The changed flag was set, also to the value it had: each edit of the text sets it.
    void modifiedSet(bool modified);
    // A file was opened or saved under this full path.
    void fileUsed(const QString &path);

protected:
    // Forgets the file; a derived document empties its contents.
    virtual bool OnNewDocument();
    virtual void Serialize(Archive &archive) = 0;
    // Once a file is open and its name is the document's: what the load has to tell.
    virtual void OnDocumentOpened() {}
    // Before a save writes anything: false stops it without a word, as the user chose.
    virtual bool confirmSave() { return true; }

private:
    bool saveTo(const QString &path);
    void sendInitialUpdate();
    void startAnewAfter(const ArchiveException &failure);
    QString proposedName() const;

    Strings m_strings;
    QString m_pathName;
    QString m_title;
    bool m_modified = false;
    std::vector<View *> m_views;
};
