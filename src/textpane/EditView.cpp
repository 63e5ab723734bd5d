#include "EditView.h"

#include "CodePageText.h"
#include "CommandIds.h"
#include "FrameworkText.h"
#include "PaneAccessibility.h"
#include "PaneKeys.h"
#include "PanePrinter.h"
#include "PaneScrollBars.h"

#include <Qsci/qscicommandset.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <cstring>

namespace {

constexpr int tabStopInAverageCharacters = 8;
constexpr qsizetype lineBreakLength = 2; // Enter inserts CR LF
constexpr qsizetype longestUtf8Character = 3;

std::string_view bytesOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

} // namespace

EditView::EditView(QWidget *parent)
    : QsciScintilla(parent), m_mirror([this](long position, long length) {
          // The pointer comes back as Scintilla's long result.
          return reinterpret_cast<const char *>(
              SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), length));
      })
{
    PaneAccessibility::installPlain();
    setUtf8(true);
    setEolMode(EolWindows);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 0UL);
    setWrapMode(WrapNone);
    for (int margin = 0, margins = int(SendScintilla(SCI_GETMARGINS)); margin < margins; ++margin)
        setMarginWidth(margin, 0);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL); // grows to the longest line shown
    const QFontMetricsF metrics(font());
    // An edit control's small gap between the border and the text, at the font's scale.
    const auto margin = static_cast<unsigned long>(qMax(2, qRound(metrics.averageCharWidth() / 2)));
    SendScintilla(SCI_SETMARGINLEFT, 0UL, static_cast<long>(margin));
    SendScintilla(SCI_SETMARGINRIGHT, 0UL, static_cast<long>(margin));
    SendScintilla(SCI_SETTABWIDTH,
                  qMax(1, qRound(tabStopInAverageCharacters * metrics.averageCharWidth() /
                                 metrics.horizontalAdvance(QLatin1Char(' ')))));
    PaneKeys::bind(*standardCommands());
    takeThePalette();
    PaneScrollBars::apply(*this);
    // QScintilla answers each notice of inserted or deleted text with a scan from the start
    // of the text, which would make every keystroke in a long text slow: the pane listens
    // only to the notices before a change, and keeps its bytes up to date from them.
    SendScintilla(
        SCI_SETMODEVENTMASK,
        static_cast<unsigned long>(SC_MOD_INSERTCHECK | SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    // At every move of the caret QScintilla works out its column, counting from the start of
    // its line, for a signal of the caret's place and for brace matching; the pane has
    // neither, and in a line of a megabyte that count was a tenth of a key's time.
    disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                onModified(type, position, length);
            });
    // Paste's state is asked whenever the program is idle: the clipboard is looked into only
    // when it changes.
    lookAtClipboard();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &EditView::lookAtClipboard);
    addCommands({{ID_EDIT_UNDO, [this] { return State{canUndo()}; }, [this] { OnEditUndo(); }},
                 {ID_EDIT_CUT, [this] { return State{hasSelection()}; }, [this] { OnEditCut(); }},
                 {ID_EDIT_COPY, [this] { return State{hasSelection()}; }, [this] { OnEditCopy(); }},
                 {ID_EDIT_PASTE, [this] { return State{canPaste()}; }, [this] { OnEditPaste(); }},
                 {ID_FILE_PRINT, {}, [this] { OnFilePrint(); }},
                 {ID_FILE_PRINT_DIRECT, {}, [this] { OnFilePrintDirect(); }}});
}

QByteArray EditView::textBytes() const
{
    return m_mirror.bytes();
}

qsizetype EditView::setTextBytes(QByteArrayView bytes)
{
    const qsizetype taken = std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin();
    return setTextBytes(bytes.first(taken),
                        CodePage::toUtf8(std::string_view(bytes.data(), size_t(taken))));
}

qsizetype EditView::setTextBytes(QByteArrayView bytes, QByteArrayView utf8)
{
    // Up to a zero byte, in both forms.
    const qsizetype taken = std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin();
    if (taken < bytes.size())
        utf8 = utf8.first(std::find(utf8.begin(), utf8.end(), '\0') - utf8.begin());
    m_settingText = true;
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    // The line the caret goes to is measured at once, so it is styled first; the others are
    // styled as they are shown.
    m_styler.newText(taken);
    m_layouts.newText();
    SendScintilla(SCI_COLOURISE, 0UL, SendScintilla(SCI_GETLINEENDPOSITION, 0UL));
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL); // the range fits the new text only
    m_settingText = false;
    m_mirror.reset(QByteArray(bytes.data(), taken));
    m_changed = false;
    m_undoTakesBackUndo = false;
    return taken;
}

void EditView::onModified(int type, long position, long length)
{
    if (m_settingText)
        return;
    m_mirror.takeInInsertion();
    if (type & SC_MOD_INSERTCHECK) {
        // Only a length reaches here, so refuse what cannot fit even at one byte less per
        // character; text that enters by the pane's own ways was cut to fit already.
        if (m_mirror.bytes().size() + (length + longestUtf8Character - 1) / longestUtf8Character >
            capacity)
            SendScintilla(SCI_CHANGEINSERTION, 0UL, "");
        return;
    }
    m_changed = true; // the document hears of it once, when the change is complete
    if (type & SC_MOD_BEFOREINSERT)
        m_mirror.beforeInsert(position, length);
    else if (type & SC_MOD_BEFOREDELETE)
        m_mirror.beforeDelete(position, length);
}

qsizetype EditView::charactersIn(long from, long to) const
{
    return SendScintilla(SCI_COUNTCHARACTERS, static_cast<unsigned long>(from), to);
}

qsizetype EditView::selectedCharacters() const
{
    return charactersIn(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
}

qsizetype EditView::room() const
{
    return capacity - m_mirror.bytes().size() + selectedCharacters();
}

QByteArray EditView::fitted(const QString &text, qsizetype room) const
{
    QByteArray bytes = QByteArray::fromStdString(CodePage::fromUnicode(text));
    bytes.truncate(qMax<qsizetype>(room, 0));
    return bytes;
}

bool EditView::refuses(const QString &text, bool typed)
{
    const CodePage::Unheld unheld = CodePage::unheldIn(text);
    if (unheld.count == 0)
        return false;
    emit inputRefused(unheld.first, unheld.count, typed);
    return true;
}

void EditView::insertText(const QString &text)
{
    if (refuses(text, false))
        return;
    const QByteArray bytes = fitted(text, room());
    if (bytes.isEmpty())
        return; // an empty insertion would still delete the selection
    const std::string utf8 = CodePage::toUtf8(bytesOf(bytes));
    SendScintilla(SCI_REPLACESEL, 0UL, utf8.c_str());
    finishChange();
}

void EditView::finishChange()
{
    if (!m_changed)
        return;
    m_changed = false;
    if (!m_undoing)
        m_undoTakesBackUndo = false;
    m_mirror.takeInInsertion();
    m_styler.fitCache(m_mirror.bytes().size());
    m_layouts.textChanged();
    OnTextChanged();
}

void EditView::changeEvent(QEvent *e)
{
    QsciScintilla::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        takeThePalette();
}

void EditView::takeThePalette()
{
    // Scintilla's colours are 0xBBGGRR.
    const auto colour = [](const QColor &c) {
        return static_cast<long>(c.red() | (c.green() << 8) | (c.blue() << 16));
    };
    const QPalette &colours = palette();
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, colour(colours.color(QPalette::Text)));
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, colour(colours.color(QPalette::Base)));
    SendScintilla(SCI_STYLECLEARALL); // all of the styler's styles look as the default does
    SendScintilla(SCI_SETSELFORE, 1UL, colour(colours.color(QPalette::HighlightedText)));
    SendScintilla(SCI_SETSELBACK, 1UL, colour(colours.color(QPalette::Highlight)));
    SendScintilla(SCI_SETCARETFORE,
                  static_cast<unsigned long>(colour(colours.color(QPalette::Text))));
}

bool EditView::event(QEvent *e)
{
    const bool handled = QsciScintilla::event(e);
    finishChange();
    return handled;
}

bool EditView::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::Paint)
        m_layouts.beforePaint();
    const bool handled = QsciScintilla::viewportEvent(e);
    finishChange();
    return handled;
}

void EditView::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers combining =
        e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (combining != Qt::NoModifier) {
        const int chord = e->key() | int(e->modifiers() & ~Qt::KeypadModifier);
        if (standardCommands()->boundTo(chord) != nullptr)
            QsciScintilla::keyPressEvent(e);
        else
            e->ignore(); // no control character is ever typed; the window may want the key
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (room() >= lineBreakLength) {
            SendScintilla(SCI_NEWLINE);
            finishChange();
        }
        e->accept();
        return;
    case Qt::Key_Tab:
        // Scintilla's Tab would indent the selected lines; here it replaces them.
        insertText(QStringLiteral("\t"));
        e->accept();
        return;
    default:
        typeKey(e);
    }
}

void EditView::typeKey(QKeyEvent *e)
{
    const QString text = e->text();
    const bool pair = text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    const char32_t first = text.isEmpty() ? 0
                           : pair         ? QChar::surrogateToUcs4(text[0], text[1])
                                          : text[0].unicode();
    if (!QChar::isPrint(first)) {
        QsciScintilla::keyPressEvent(e); // a key of the kept bindings, or nothing
        return;
    }
    e->accept();
    if (refuses(text, text.size() == (pair ? 2 : 1)))
        return;
    const QString typed = CodePage::toUnicode(bytesOf(fitted(text, room())));
    if (typed.size() > 1) {
        insertText(typed); // Scintilla takes a key's text one character at a time
    } else if (!typed.isEmpty()) {
        typeCharacter(e, typed);
    }
}

// Scintilla types a character unstyled and places the caret, which lays the line out; the
// paint then styles the character and lays the line out again. In a line of a megabyte each
// layout is most of a key's time, so a character typed where nothing is selected goes in
// styled before the caret is placed. Scintilla's typing does nothing else here: no
// selection, overtype, auto-indent or completion.
void EditView::typeCharacter(QKeyEvent *e, const QString &typed)
{
    const bool plain =
        SendScintilla(SCI_GETSELECTIONEMPTY) != 0 && SendScintilla(SCI_GETSELECTIONS) == 1 &&
        SendScintilla(SCI_GETOVERTYPE) == 0 &&
        standardCommands()->boundTo(e->key() | int(e->modifiers() & ~Qt::KeypadModifier)) ==
            nullptr;
    if (!plain) {
        QKeyEvent filtered(e->type(), e->key(), e->modifiers(), typed, e->isAutoRepeat(),
                           ushort(e->count()));
        QsciScintilla::keyPressEvent(&filtered);
        return;
    }
    const long at = SendScintilla(SCI_GETCURRENTPOS);
    const long before = SendScintilla(SCI_GETLENGTH);
    const std::string utf8 = typed.toStdString();
    SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(at), utf8.c_str());
    const long after = at + (SendScintilla(SCI_GETLENGTH) - before);
    if (after > at) {
        m_styler.styleUpTo(after);
        // The caret steps over it as after Scintilla's own typing: brought into view, shown
        // whatever its blink, and its x taken for Up and Down.
        SendScintilla(SCI_CHARRIGHT);
    }
    finishChange();
}

void EditView::inputMethodEvent(QInputMethodEvent *e)
{
    if (e->commitString().isEmpty()) {
        QsciScintilla::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent filtered(e->preeditString(), e->attributes());
    // A refused commit still ends the composing, with nothing put in.
    const QString commit = refuses(e->commitString(), false)
                               ? QString()
                               : CodePage::toUnicode(bytesOf(fitted(e->commitString(), room())));
    filtered.setCommitString(commit, e->replacementStart(), e->replacementLength());
    QsciScintilla::inputMethodEvent(&filtered);
}

void EditView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::MiddleButton) {
        QsciScintilla::mousePressEvent(e);
        return;
    }
    // The X11 selection is pasted like any other text.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        const QPoint at = e->position().toPoint();
        const long position =
            SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()), at.y());
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position));
        insertText(clipboard->text(QClipboard::Selection));
    }
    e->accept();
}

void EditView::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        e->ignore(); // the pane has no zoom
        return;
    }
    QsciScintilla::wheelEvent(e);
}

void EditView::dropEvent(QDropEvent *e)
{
    // Scintilla's own drop would turn the line ends into CR LF.
    const QMimeData *data = e->mimeData();
    if (!data->hasText()) {
        e->ignore();
        return;
    }
    QDragLeaveEvent leave;
    QsciScintilla::dragLeaveEvent(&leave); // takes the drop caret away
    if (refuses(data->text(), false)) {
        e->ignore(); // nothing leaves the drag's source either
        return;
    }
    const bool fromHere = e->source() == this || e->source() == viewport();
    const bool moving = fromHere && e->dropAction() == Qt::MoveAction;
    // The pane moves text within itself here, so the drag must not delete it once more.
    e->setDropAction(fromHere ? Qt::CopyAction : e->dropAction());
    e->accept();
    const QPoint at = e->position().toPoint();
    long position =
        SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()), at.y());
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    if (fromHere && position >= start && position <= end)
        return; // dropped onto itself
    const QByteArray bytes = fitted(data->text(), capacity - m_mirror.bytes().size() +
                                                      (moving ? selectedCharacters() : 0));
    if (bytes.isEmpty())
        return;
    const std::string utf8 = CodePage::toUtf8(bytesOf(bytes));
    SendScintilla(SCI_BEGINUNDOACTION);
    if (moving) {
        SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(start), end - start);
        if (position > end)
            position -= end - start;
    }
    SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(position), utf8.c_str());
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(position), position + utf8.size());
    SendScintilla(SCI_ENDUNDOACTION);
    finishChange();
}

void EditView::endUndoStep()
{
    // Scintilla never merges typing across its save point.
    SendScintilla(SCI_SETSAVEPOINT);
}

bool EditView::hasSelection() const
{
    return SendScintilla(SCI_GETSELECTIONEMPTY) == 0;
}

bool EditView::canUndo() const
{
    return SendScintilla(m_undoTakesBackUndo ? SCI_CANREDO : SCI_CANUNDO) != 0;
}

bool EditView::canPaste() const
{
    return m_clipboardHoldsText;
}

void EditView::lookAtClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    m_clipboardHoldsText = data != nullptr && data->hasText();
}

void EditView::OnEditUndo()
{
    if (!canUndo())
        return;
    const bool takeBackUndo = m_undoTakesBackUndo;
    m_undoing = true;
    SendScintilla(takeBackUndo ? SCI_REDO : SCI_UNDO);
    m_undoTakesBackUndo = !takeBackUndo;
    finishChange();
    m_undoing = false;
}

void EditView::OnEditCut()
{
    if (!hasSelection())
        return;
    SendScintilla(SCI_CUT);
    finishChange();
}

void EditView::OnEditCopy()
{
    if (hasSelection())
        SendScintilla(SCI_COPY);
}

void EditView::OnEditPaste()
{
    insertText(QGuiApplication::clipboard()->text());
}

void EditView::OnEditClear()
{
    if (!hasSelection())
        return;
    SendScintilla(SCI_CLEAR);
    finishChange();
}

void EditView::OnEditSelectAll()
{
    SendScintilla(SCI_SELECTALL);
}

void EditView::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu menu(this);
    const auto add = [&](int command, bool enabled, void (EditView::*handler)()) {
        QAction *action = menu.addAction(FrameworkText::editText(command), this, handler);
        action->setEnabled(enabled);
    };
    const bool selected = hasSelection();
    add(ID_EDIT_UNDO, canUndo(), &EditView::OnEditUndo);
    menu.addSeparator();
    add(ID_EDIT_CUT, selected, &EditView::OnEditCut);
    add(ID_EDIT_COPY, selected, &EditView::OnEditCopy);
    add(ID_EDIT_PASTE, canPaste(), &EditView::OnEditPaste);
    add(ID_EDIT_CLEAR, selected, &EditView::OnEditClear);
    menu.addSeparator();
    add(ID_EDIT_SELECT_ALL, m_mirror.bytes().size() > 0, &EditView::OnEditSelectAll);
    menu.exec(e->globalPos());
}

void EditView::OnFilePrint()
{
    PanePrinter::ask(*this);
}

bool EditView::OnFilePrintDirect(const QString &printerName)
{
    return PanePrinter::direct(*this, printerName);
}
