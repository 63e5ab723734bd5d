/*
 * Puts the program's questions to the user in modal Qt dialogs and turns the results back into
 * Prompter's terms. A message is mapped twice, its icon on the way in and the pressed button on
 * the way out. A dismissed file dialog gives an empty name, a dismissed print dialog false.
 */
#include "WidgetPrompter.h"

#include "ProgramFileDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QMessageBox::Icon messageIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Exclamation:
        // Leaves the switch for the Warning below, which also serves a value outside the
        // enumeration.
        break;
    }
    return QMessageBox::Warning;
}

Prompter::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Prompter::Answer::Yes;
    case QMessageBox::No:
        return Prompter::Answer::No;
    case QMessageBox::Ok:
        return Prompter::Answer::Ok;
    // Whatever is not a plain Yes, No or Ok counts as Cancel, so an unexpected result confirms
    // nothing.
    default:
        return Prompter::Answer::Cancel;
    }
}

} // namespace

Prompter::Answer WidgetPrompter::message(const QString &text, Icon icon, Buttons buttons)
{
    const QMessageBox::StandardButtons shown =
        buttons == Buttons::YesNoCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
        : buttons == Buttons::YesNo     ? QMessageBox::Yes | QMessageBox::No
                                        : QMessageBox::Ok;
    QMessageBox box(messageIcon(icon), QGuiApplication::applicationDisplayName(), text, shown,
                    QApplication::activeWindow());
    // The default must be one of the buttons shown, and a box with Ok alone has no Yes.
    box.setDefaultButton(buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Yes);
    return answerOf(box.exec());
}

QString WidgetPrompter::fileName(const FileDialog &dialog)
{
    const bool saving = dialog.mode == FileDialog::Mode::Save;
    ProgramFileDialog box(QApplication::activeWindow(), dialog.title, dialog.filters);
    box.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a file that does not exist yet; an open may not.
    box.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    box.setDefaultSuffix(dialog.defaultSuffix);
    if (!dialog.proposedName.isEmpty())
        box.selectFile(dialog.proposedName);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return {};
    return box.selectedFiles().constFirst();
}

bool WidgetPrompter::printDialog(QPrinter &printer)
{
    // The dialog works on the caller's printer, so the accepted settings are in it on return.
    QPrintDialog box(&printer, QApplication::activeWindow());
    return box.exec() == QDialog::Accepted;
}
