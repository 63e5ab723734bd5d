#pragma once

#include "ScriptedPrompter.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class Document;

// What the tests of documents, panes and windows start each test function from: a scratch
// folder of their own and a scripted answer to every dialog. A test class derives from it
// and calls setUp() from its init() and tearDown() from its cleanup().
class Fixture : public QObject
{
protected:
    void setUp();
    void tearDown();

    QString scratchFolder() const { return m_dir->path(); }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Opens a file of the scratch folder that holds the bytes, as a user would.
    void load(Document &document, const QByteArray &bytes);

    std::unique_ptr<ScriptedPrompter> m_prompter;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
