/*
 * Takes the program from start-up through the event loop to shutdown, around one document template
 * that the file commands work on. A start-up that fails goes through shutDown as well, so run does
 * not call it a second time. Commands that replace the document ask saveModified first and stop
 * when it says no. A subclass's InitInstance has to name the settings file with setRegistryKey
 * before the recent-file list is read, and call addDocTemplate before a file command can run.
 */
#include "Application.h"

#include "BackupCopy.h"
#include "CommandIds.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FileErrorText.h"
#include "FileName.h"
#include "FrameWindow.h"
#include "FrameworkText.h"
#include "PoolThreads.h"
#include "Prompter.h"

#include <QApplication>
#include <QSessionManager>
#include <QSettings>

Application::Application()
{
    PoolThreads::install();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Application::commitData);
    addCommands({{ID_FILE_NEW, {}, [this] { OnFileNew(); }},
                 {ID_FILE_OPEN, {}, [this] { OnFileOpen(); }},
                 {ID_APP_EXIT, {}, [this] { OnAppExit(); }}});
    for (int slot = 0; slot < RecentFileList::slotCount; ++slot)
        addCommand({ID_FILE_MRU_FILE1 + slot, {}, [this, slot] { OnOpenRecentFile(slot); }});
}

Application::~Application()
{
    m_template.reset();
}

int Application::run()
{
    // After a failed start-up the status is 1 unless InitInstance set another.
    if (!startUp())
        return m_startUpStatus;
    const int status = QApplication::exec();
    shutDown();
    return status;
}

bool Application::startUp()
{
    if (!InitInstance()) {
        shutDown();
        return false;
    }
    // Reached only when InitInstance succeeded: a start-up that fails says nothing of leftover
    // copies.
    tellLeftovers();
    return true;
}

void Application::tellLeftovers() const
{
    const QString text = FrameworkText::text(FrameworkText::Id::BackupLeftOver);
    const BackupCopy::Findings found = BackupCopy::leftovers();
    // Both names go into the text in one arg call, so a "%1" within a file name is not taken for a
    // place to fill.
    for (const BackupCopy::Leftover &left : found.copies)
        Prompter::current().message(
            text.arg(FileName::display(left.file), FileName::display(left.copy)),
            Prompter::Icon::Exclamation);
    for (const FileError &problem : found.problems)
        Prompter::current().message(FileErrorText::message(problem), Prompter::Icon::Exclamation);
}

void Application::shutDown()
{
    // There is no template yet if InitInstance failed before adding one. The list is stored last,
    // so that it takes in a file used while the documents close.
    if (m_template)
        m_template->closeAll();
    saveRecentFiles();
}

void Application::setRegistryKey(const QString &company)
{
    // Named once: Qt's own user settings may be sent elsewhere later (DialogHistory), and
    // the program's stay where they are.
    m_settingsFile = QSettings(QSettings::NativeFormat, QSettings::UserScope, company,
                               QCoreApplication::applicationName())
                         .fileName();
}

std::unique_ptr<QSettings> Application::settings() const
{
    return std::make_unique<QSettings>(m_settingsFile, QSettings::NativeFormat);
}

void Application::loadRecentFiles()
{
    m_recentFiles.read(*settings());
}

void Application::saveRecentFiles() const
{
    // The temporary QSettings goes at the end of the statement, and its destructor writes out what
    // is still pending.
    m_recentFiles.write(*settings());
}

void Application::addDocTemplate(DocTemplate::DocumentFactory makeDocument,
                                 DocTemplate::FrameFactory makeFrame)
{
    // Every file the document opens or saves goes to the top of the recent-file list.
    auto makeWatched = [this, makeDocument = std::move(makeDocument)] {
        // A factory may give no document; the null is passed on without a connection.
        std::unique_ptr<Document> document = makeDocument();
        if (document)
            connect(document.get(), &Document::fileUsed, this,
                    [this](const QString &path) { m_recentFiles.add(path); });
        return document;
    };
    m_template = std::make_unique<DocTemplate>(std::move(makeWatched), std::move(makeFrame));
}

void Application::OnFileNew()
{
    Document *document = m_template->document();
    // With no document yet there is nothing to save, and the new one is made at once.
    if (document != nullptr && !document->saveModified())
        return;
    m_template->openDocumentFile(QString());
}

void Application::OnFileOpen()
{
    openFile(m_template->document()->askFileName(Prompter::FileDialog::Mode::Open));
}

void Application::openFile(const QString &fileName)
{
    Document *document = m_template->document();
    if (fileName.isEmpty() || document->isCurrentFile(fileName))
        return;
    if (document->saveModified())
        m_template->openDocumentFile(FileName::full(fileName));
}

void Application::OnOpenRecentFile(int slot)
{
    const QString path = m_recentFiles.path(slot);
    Document *document = m_template->document();
    // The save question comes last, so it is asked only when the slot holds a path and another
    // file is to replace the current one.
    if (path.isEmpty() || document->isCurrentFile(path) || !document->saveModified())
        return;
    if (m_template->openDocumentFile(path) == nullptr)
        m_recentFiles.remove(path); // the save question may have moved it to another slot
}

void Application::OnAppExit()
{
    if (FrameWindow *frame = m_template->frame())
        frame->close();
}

void Application::commitData(QSessionManager &manager)
{
    FrameWindow *frame = m_template ? m_template->frame() : nullptr;
    if (frame == nullptr || !manager.allowsInteraction())
        return;
    if (!frame->queryClose())
        manager.cancel();
    // Ends the interaction that allowsInteraction granted, whichever way the question was
    // answered; until then other programs cannot have their turn to ask.
    manager.release();
}
