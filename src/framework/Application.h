#pragma once

#include "CommandTarget.h"
#include "DocTemplate.h"
#include "RecentFileList.h"

#include <QObject>
#include <QString>

#include <memory>

class Document;
class QSessionManager;
class QSettings;

// The program: start-up, the event loop, the recent-file list kept in the user's settings,
// and the commands that need no document or pane: New, Open, the recent files, Exit.
class Application : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    Application();
    ~Application() override;

    // Starts up and, unless start-up failed, runs the event loop; the exit status.
    int run();
    // Start-up alone: false when the program is to end at once, which it then has done.
    bool startUp();
    // What follows the event loop: the window and the document go, the list is stored.
    void shutDown();
    int startUpStatus() const { return m_startUpStatus; }

    DocTemplate *docTemplate() const { return m_template.get(); }
    RecentFileList &recentFiles() { return m_recentFiles; }
    const RecentFileList &recentFiles() const { return m_recentFiles; }

    void OnFileNew();
    void OnFileOpen();
    // Opens the file as Open does once its dialog has a name: the save question first.
    void openFile(const QString &fileName);
    void OnOpenRecentFile(int slot);
    void OnAppExit();

protected:
    // True when the event loop is to run.
    virtual bool InitInstance() = 0;

    // Settings live under the company's name and the application's.
    void setRegistryKey(const QString &company);
    void loadRecentFiles();
    void addDocTemplate(DocTemplate::DocumentFactory makeDocument,
                        DocTemplate::FrameFactory makeFrame);
    // What the program ends with when start-up did not run the event loop.
    void setStartUpStatus(int status) { m_startUpStatus = status; }

private:
    std::unique_ptr<QSettings> settings() const;
    void saveRecentFiles() const;
    // Backup copies that a save interrupted in place left behind: where the old texts are.
    void tellLeftovers() const;
    void commitData(QSessionManager &manager);

    QString m_settingsFile;
    RecentFileList m_recentFiles;
    std::unique_ptr<DocTemplate> m_template;
    int m_startUpStatus = 1;
};
