/*
 * Starts the program and carries out what its command line asks. InitInstance() sets the settings
 * key, reads the recent files and registers how documents and windows are made, before a document
 * is opened. It then either opens one and goes on to keepRecoveryCopies(), or prints a file and
 * returns false. Recovery copies are thus kept for a document being edited, not for a print.
 */
#include "CVorbalinApp.h"

#include "AppIcon.h"
#include "CAboutDlg.h"
#include "CMainFrame.h"
#include "CVorbalinDoc.h"
#include "CVorbalinView.h"
#include "CommandIds.h"
#include "CommandLineInfo.h"
#include "CrashRecovery.h"
#include "DocTemplate.h"
#include "FileName.h"
#include "Prompter.h"
#include "StatusBar.h"
#include "StringTable.h"

#include <QApplication>
#include <QPointer>

namespace {

const QString settingsCompany = QStringLiteral("Local AppWizard-Generated Applications");

} // namespace

CVorbalinApp::CVorbalinApp(QStringList arguments) : m_arguments(std::move(arguments))
{
    QCoreApplication::setApplicationName(StringTable::load(StringTable::AFX_IDS_APP_TITLE));
    QApplication::setWindowIcon(AppIcon::icon()); // every window's, message boxes' too
    addCommand({ID_APP_ABOUT, {}, [this] { OnAppAbout(); }});
}

// Null until InitInstance() has added the template. The cast relies on CMainFrame::create being
// the template's only maker of windows.
CMainFrame *CVorbalinApp::mainFrame() const
{
    return docTemplate() != nullptr ? static_cast<CMainFrame *>(docTemplate()->frame()) : nullptr;
}

bool CVorbalinApp::InitInstance()
{
    setRegistryKey(settingsCompany);
    loadRecentFiles();
    addDocTemplate([] { return std::make_unique<CVorbalinDoc>(); },
                   [this](Document &document) { return CMainFrame::create(document, *this); });
    const CommandLineInfo commandLine = CommandLineInfo::parse(m_arguments);
    switch (commandLine.action) {
    case CommandLineInfo::Action::NewFile:
        return keepRecoveryCopies(docTemplate()->openDocumentFile(QString()) != nullptr, QString());
    case CommandLineInfo::Action::OpenFile: {
        const QString named = FileName::full(commandLine.fileName);
        return keepRecoveryCopies(docTemplate()->openDocumentFile(named) != nullptr, named);
    }
    case CommandLineInfo::Action::Print:
    case CommandLineInfo::Action::PrintTo:
        break;
    }
    // The start-up status becomes 0 only after a successful print; either way InitInstance()
    // returns false.
    if (printFile(commandLine))
        setStartUpStatus(0);
    return false; // the program ends once the file is printed
}

// Defined here, where CrashRecovery is a complete type, as the unique_ptr needs to delete it; the
// header only declares it.
CVorbalinApp::~CVorbalinApp() = default;

bool CVorbalinApp::keepRecoveryCopies(bool started, const QString &named)
{
    if (!started)
        return false;
    auto *document = static_cast<CVorbalinDoc *>(docTemplate()->document());
    // The callback below may outlive the window; the QPointer is then null and the notice is
    // dropped.
    const QPointer<CMainFrame> frame = mainFrame();
    m_recovery = std::make_unique<CrashRecovery>(
        *document, *frame->wordPane(), [frame](const QString &text) {
            StatusBar *bar = frame ? frame->statusBar() : nullptr;
            if (bar == nullptr)
                return;
            // CrashRecovery sends an empty text once writing works again after a failure it has
            // told.
            if (text.isEmpty())
                bar->takeBackNotice();
            else
                bar->showNotice(text);
        });
    // Recovered work takes the place of the file the user named: said, not dropped silently.
    if (m_recovery->offerLeftovers() && !named.isEmpty() && !document->isCurrentFile(named))
        Prompter::current().message(StringTable::load(StringTable::IDS_RECOVER_NOT_OPENED)
                                        .arg(FileName::display(FileName::fileName(named))),
                                    Prompter::Icon::Exclamation);
    return true;
}

bool CVorbalinApp::printFile(const CommandLineInfo &commandLine)
{
    if (commandLine.fileName.isEmpty()) {
        Prompter::current().message(StringTable::load(StringTable::IDS_PRINT_NO_FILE),
                                    Prompter::Icon::Exclamation);
        return false;
    }
    // Opening comes first, since it is what gives mainFrame() a window whose text pane can print.
    if (docTemplate()->openDocumentFile(FileName::full(commandLine.fileName), false) == nullptr)
        return false;
    // The driver and the port of the command line mean nothing to this system's printing.
    return mainFrame()->textPane()->OnFilePrintDirect(commandLine.printer);
}

void CVorbalinApp::OnAppAbout()
{
    CAboutDlg about(mainFrame());
    about.exec();
}
