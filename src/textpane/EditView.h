#pragma once

#include "ByteMirror.h"
#include "CommandTarget.h"
#include "LayoutKeeper.h"
#include "View.h"
#include "WordStyler.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>

#include <optional>
#include <string_view>

// The text pane: a plain multi-line edit control over code-page text. Whatever enters
// it, typed, pasted or dropped, is turned into code-page characters and cut at the
// capacity; a text with a character the code page lacks does not go in at all, and the
// pane says so. Undo has one level; a second Undo takes the first back.
class EditView : public QsciScintilla, public View, public CommandTarget
{
    Q_OBJECT

public:
    static constexpr qsizetype capacity = 0xFFFFF;

    explicit EditView(QWidget *parent = nullptr);

    // The whole text as code-page bytes.
    QByteArray textBytes() const;
    // Replaces the whole text, which leaves nothing to undo. The pane stops at a zero byte;
    // returns how many bytes it took.
    qsizetype setTextBytes(QByteArrayView bytes);
    // The same, with the text's UTF-8 form at hand (the file's own), which spares encoding it.
    qsizetype setTextBytes(QByteArrayView bytes, QByteArrayView utf8);
    qsizetype characterCount() const { return m_mirror.bytes().size(); }

    bool canUndo() const;
    // What is typed from now on is undone on its own, apart from what came before.
    void endUndoStep();
    // Asked of the editor each time: QScintilla's own flag lags behind typing over a selection.
    bool hasSelection() const;
    bool canPaste() const;
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    void OnFilePrint();
    // Prints without asking, on the named printer or, for an empty name, the default one;
    // false when the job could not start.
    bool OnFilePrintDirect(const QString &printerName = {});

    QWidget *viewWidget() override { return this; }

signals:
    // Input was not taken, since the code page lacks characters of it: how many, the first
    // of them, and whether it was one typed character.
    void inputRefused(const QString &first, qsizetype count, bool typed);

protected:
    // After every change the user makes, once the change is complete.
    virtual void OnTextChanged() {}

    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void lookAtClipboard();
    // Text, paper, selection and caret in the palette's colours: Scintilla's own are black
    // on whatever the paper is, unreadable on a dark theme.
    void takeThePalette();
    void onModified(int type, long position, long length);
    qsizetype charactersIn(long from, long to) const;
    qsizetype selectedCharacters() const;
    // How many characters may still go in where the selection stands.
    qsizetype room() const;
    QByteArray fitted(const QString &text, qsizetype room) const;
    // True, and told, when the text holds a character the code page lacks.
    bool refuses(const QString &text, bool typed);
    void insertText(const QString &text);
    void typeKey(QKeyEvent *e);
    void typeCharacter(QKeyEvent *e, const QString &typed);
    void finishChange();

    WordStyler m_styler{*this};
    LayoutKeeper m_layouts{*this};
    // The text as code-page bytes, changed with it.
    ByteMirror m_mirror;
    bool m_clipboardHoldsText = false;
    bool m_settingText = false;
    bool m_changed = false;
    bool m_undoing = false;
    bool m_undoTakesBackUndo = false;
};
