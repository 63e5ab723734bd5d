#include "CAboutDlg.h"

#include "AppIcon.h"
#include "DialogUnits.h"
#include "StringTable.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int iconSize = 32;

// The layout, in dialog units, and the texts.
struct Control
{
    int x, y, width, height;
    int text; // in the string table; 0 for none
};

constexpr Control box = {0, 0, 142, 73, StringTable::IDS_ABOUT_CAPTION};
constexpr Control icon = {11, 17, 21, 20, 0};
constexpr Control version = {44, 10, 76, 8, StringTable::IDS_ABOUT_VERSION};
constexpr Control ok = {51, 52, 50, 14, StringTable::IDS_ABOUT_OK};
constexpr Control secondCredit = {47, 35, 55, 8, StringTable::IDS_ABOUT_COPYRIGHT};
constexpr Control firstCredit = {37, 23, 93, 8, StringTable::IDS_ABOUT_CREDIT};

// A translated text may need more room than the English one: its label grows to the right,
// and the box with it, keeping the margin the box has at its right.
QLabel *addText(QDialog *dialog, const DialogUnits &units, const Control &control)
{
    auto *label = new QLabel(StringTable::load(control.text), dialog);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(units.rect(control.x, control.y, control.width, control.height));
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    const int margin = units.size(box.width - control.x - control.width, 0).width();
    if (label->geometry().right() + margin >= dialog->width())
        dialog->setFixedWidth(label->geometry().right() + 1 + std::max(margin, 0));
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    const DialogUnits units(font());
    setWindowTitle(StringTable::load(box.text));
    setFixedSize(units.size(box.width, box.height));

    auto *picture = new QLabel(this);
    picture->setPixmap(AppIcon::pixmap(iconSize));
    picture->setGeometry(QRect(units.rect(icon.x, icon.y, icon.width, icon.height).topLeft(),
                               QSize(iconSize, iconSize)));
    addText(this, units, version);
    auto *button = new QPushButton(StringTable::load(ok.text), this);
    button->setGeometry(units.rect(ok.x, ok.y, ok.width, ok.height));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    addText(this, units, secondCredit);
    addText(this, units, firstCredit);
    if (width() > units.size(box.width, box.height).width()) // grown for a text: OK stays central
        button->move((width() - button->width()) / 2, button->y());
    button->setFocus();
}
