#pragma once

#include "CommandTarget.h"
#include "View.h"

#include <QScrollArea>
#include <QString>

#include <array>

class CVorbalinDoc;
class DialogUnits;
class PreparedList;
class QLineEdit;
class QListView;
class QPushButton;
class WordList;

// The word-list pane: a word field, the sorted word list and the buttons "Add", "Remove"
// and "Build List", on a form that scrolls when the pane is smaller than it.
class CDict : public QScrollArea, public View, public CommandTarget
{
    Q_OBJECT

public:
    // Some twenty million entries, a list that takes seconds to show; a larger file is no
    // list this pane can work with, and /dev/zero would fill the memory.
    static constexpr qint64 largestListFile = qint64(256) << 20;

    explicit CDict(QWidget *parent = nullptr);
    ~CDict() override;

    CVorbalinDoc *GetDocument() const;
    WordList &list() const { return *m_model; }
    QLineEdit *wordField() const { return m_edit; }
    QListView *listView() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *buildButton() const { return m_build; }

    // Whether the list changed since it was last saved, and holds entries to lose.
    bool hasUnsavedList() const;

    // How wide the pane must be to show the whole form, also while it scrolls.
    int formWidth() const;

    void OnInitialUpdate() override;
    QWidget *viewWidget() override { return this; }
    // Before the program ends: asks whether to save a list that changed since it was saved.
    bool canClose() override;

    void OnBuildList();
    void OnAdd();
    void OnRemove();
    void OnSetFocusList();
    void OnWordChanged();
    // False when no list file was written.
    bool OnSaveList();
    // Offers every entry of a list file the user chooses; false when nothing was read.
    bool OnMergeList();

signals:
    // The list changed, or was saved (false).
    void listChangedSet(bool changed);
    // Input to the word field was not taken, as the text pane's inputRefused says.
    void inputRefused(const QString &first, qsizetype count, bool typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildForm();
    void fitTheTexts(QWidget *page, const DialogUnits &units);
    void showListMenu(const QPoint &at);
    void showFieldMenu(const QPoint &at);
    QPoint keyboardMenuPlace() const;
    // The controls in tab order.
    using Controls = std::array<QWidget *, 5>;
    Controls controls() const;
    void DoDataExchange();
    void setListChanged(bool changed);
    // The document's text changed: Build List is made ahead for the new one.
    void OnTextReplaced();

    WordList *m_model;
    PreparedList *m_prepared;
    QListView *m_list;
    QLineEdit *m_edit;
    QString m_word;
    QPushButton *m_add;
    QPushButton *m_remove;
    QPushButton *m_build;
    QWidget *m_lastFocus = nullptr;
    bool m_listChanged = false;
};
