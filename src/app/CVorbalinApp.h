#pragma once

#include "Application.h"

#include <QStringList>

#include <memory>

class CMainFrame;
class CrashRecovery;
struct CommandLineInfo;

// The program: it starts with a new document or the file named on its command line, or
// prints that file and ends.
class CVorbalinApp : public Application
{
    Q_OBJECT

public:
    // The arguments after the program's name.
    explicit CVorbalinApp(QStringList arguments);
    ~CVorbalinApp() override;

    CMainFrame *mainFrame() const;

    void OnAppAbout();

protected:
    bool InitInstance() override;

private:
    bool printFile(const CommandLineInfo &commandLine);
    // Keeps copies of unsaved work from now on, after offering those a killed program left.
    // The file the user named, if any, is told when recovered work takes its place.
    bool keepRecoveryCopies(bool started, const QString &named);

    QStringList m_arguments;
    std::unique_ptr<CrashRecovery> m_recovery;
};
