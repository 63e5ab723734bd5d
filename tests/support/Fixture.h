#pragma once

#include "ScriptedPrompter.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class Document;

// What the tests of documents, panes and windows start each test function from: a scratch
// folder of their own, a scripted answer to every dialog and an empty clipboard. A test
// class derives from it; an init() or cleanup() of its own calls these first.
class Fixture : public QObject
{
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    QString scratchFolder() const { return m_dir->path(); }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Opens a file of the scratch folder that holds the bytes, as a user would.
    void load(Document &document, const QByteArray &bytes);

    std::unique_ptr<ScriptedPrompter> m_prompter;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
