#include "ProgramFileDialog.h"

#include "DialogHistory.h"
#include "FrameworkText.h"
#include "NameIconProvider.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

const QRegularExpression patternSeparators(QStringLiteral("[ ;]+"));

bool isPattern(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

} // namespace

ProgramFileDialog::ProgramFileDialog(QWidget *parent, const QString &caption,
                                     const QStringList &filters)
    : QFileDialog((DialogHistory::keepApart(), parent), caption)
{
    // The native dialog could not be answered by tests, and differs between desktops.
    setOption(QFileDialog::DontUseNativeDialog);
    // The dialog's folder model keeps using it as it goes: it stays to the end.
    static NameIconProvider *const icons = new NameIconProvider;
    setIconProvider(icons);
    setNameFilters(filters);
    m_name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    keepTheNameAcrossTypes();
    showEveryFileForAllFiles();
}

// Qt puts the new type's extension on the name, which made "Untitled.*" a name to save under.
void ProgramFileDialog::keepTheNameAcrossTypes()
{
    auto *types = findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (types == nullptr || m_name == nullptr)
        return;
    // The combo box reports the new index before Qt's own handler changes the name.
    connect(types, &QComboBox::currentIndexChanged, this,
            [this] { m_nameBeforeType = m_name->text(); });
    connect(this, &QFileDialog::filterSelected, this,
            [this] { m_name->setText(m_nameBeforeType); });
}

// "*.*" would hide every file without a dot in its name, where no system but Windows gives
// files an extension: the filter that says all files shows all files.
void ProgramFileDialog::showEveryFileForAllFiles()
{
    const QString allFiles = FrameworkText::text(FrameworkText::Id::AllFilesFilter);
    connect(this, &QFileDialog::filterSelected, this, [this, allFiles](const QString &filter) {
        if (filter != allFiles)
            return;
        if (auto *model = findChild<QFileSystemModel *>())
            model->setNameFilters({QStringLiteral("*")});
    });
}

void ProgramFileDialog::accept()
{
    const QString typed = m_name != nullptr ? m_name->text() : QString();
    if (listMatches(typed))
        return;
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptSave && !files.isEmpty() && folderIsMissing(files.constFirst()))
        return;
    QFileDialog::accept();
}

bool ProgramFileDialog::listMatches(const QString &typed)
{
    if (!isPattern(typed))
        return false;
    const QFileInfo pattern(typed);
    if (pattern.isAbsolute() || typed.contains(QLatin1Char('/')))
        setDirectory(pattern.absolutePath());
    if (auto *model = findChild<QFileSystemModel *>())
        model->setNameFilters(pattern.fileName().split(patternSeparators, Qt::SkipEmptyParts));
    m_name->setText(pattern.fileName());
    return true;
}

bool ProgramFileDialog::folderIsMissing(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (QFileInfo(folder).isDir())
        return false;
    QMessageBox::warning(this, windowTitle(),
                         QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                         "correct directory name was given.")
                             .arg(folder));
    return true;
}
