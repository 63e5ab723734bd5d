#pragma once

#include "Application.h"

#include <QStringList>

class CMainFrame;
struct CommandLineInfo;

// The program: it starts with a new document or the file named on its command line, or
// prints that file and ends.
class CVorbalinApp : public Application
{
    Q_OBJECT

public:
    // The arguments after the program's name.
    explicit CVorbalinApp(QStringList arguments);

    CMainFrame *mainFrame() const;

    void OnAppAbout();

protected:
    bool InitInstance() override;

private:
    bool printFile(const CommandLineInfo &commandLine);

    QStringList m_arguments;
};
