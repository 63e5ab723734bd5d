/*
 * Gives each test function a new scratch folder and prompter and drops both afterwards; load
 * writes the bytes to text.txt there, replacing those of an earlier load.
 */
#include "Fixture.h"

#include "Document.h"
#include "FileFixtures.h"

#include <QClipboard>
#include <QGuiApplication>

void Fixture::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompter = std::make_unique<ScriptedPrompter>();
    QGuiApplication::clipboard()->clear();
}

void Fixture::cleanup()
{
    m_prompter.reset();
    m_dir.reset();
}

void Fixture::load(Document &document, const QByteArray &bytes)
{
    const QString file = path(QStringLiteral("text.txt"));
    writeFile(file, bytes);
    QVERIFY(document.openDocument(file));
}
