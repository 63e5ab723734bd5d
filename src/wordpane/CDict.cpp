#include "CDict.h"

#include "BoundedReader.h"
#include "CVorbalinDoc.h"
#include "CodePageText.h"
#include "CommandIds.h"
#include "DialogUnits.h"
#include "FileErrorText.h"
#include "FileName.h"
#include "FrameWindow.h"
#include "FrameworkText.h"
#include "ListFile.h"
#include "MemoryGuard.h"
#include "ParallelBuild.h"
#include "ParallelFor.h"
#include "PreparedList.h"
#include "Prompter.h"
#include "SingleLineValidator.h"
#include "StringTable.h"
#include "WaitCursor.h"
#include "WordEntries.h"
#include "WordList.h"
#include "WordListView.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <variant>

namespace {

struct Placement
{
    int x, y, width, height;
};

// The form and its controls, in dialog units, in tab order.
constexpr Placement form = {0, 0, 110, 169};
constexpr Placement wordFieldPlace = {7, 12, 96, 14};
constexpr Placement wordListPlace = {7, 34, 96, 86};
constexpr Placement addPlace = {7, 127, 38, 14};
constexpr Placement removePlace = {65, 127, 38, 14};
constexpr Placement buildPlace = {35, 148, 38, 14};

QRect placed(const DialogUnits &units, const Placement &p)
{
    return units.rect(p.x, p.y, p.width, p.height);
}

// A list file's name, in Qt's own dialog with the list files' filter; empty when cancelled.
// Merge List's dialog has a title of its own; saving keeps the dialog's own.
QString askForListFile(Prompter::FileDialog::Mode mode, const QString &proposed)
{
    const bool merging = mode == Prompter::FileDialog::Mode::Open;
    return Prompter::current().fileName(
        {mode,
         merging ? StringTable::load(StringTable::IDS_LIST_MERGE_TITLE) : QString(),
         proposed,
         {StringTable::load(StringTable::IDS_LIST_FILTER)},
         StringTable::load(StringTable::IDS_LIST_SUFFIX)});
}

// The bytes of a list file to merge, read as a text is read, or what to tell the user.
std::variant<std::string, QString> readListFile(const QString &path)
{
    WaitCursor wait;
    auto opened = BoundedReader::open(FileName::toPath(path));
    if (const FileError *error = std::get_if<FileError>(&opened))
        return FileErrorText::message(*error);
    BoundedReader::Result read = std::get<BoundedReader>(opened).readAll(CDict::largestListFile);
    if (const FileError *error = std::get_if<FileError>(&read))
        return FileErrorText::message(*error);
    if (std::holds_alternative<BoundedReader::TooLarge>(read))
        return FrameworkText::text(FrameworkText::Id::FileTooLarge);
    return std::move(std::get<std::string>(read));
}

// Why a list file's line is no entry, for the user: the file, the line and what it holds.
QString badLineMessage(const QString &path, const BadLine &bad)
{
    const int text = bad.why == BadLine::Why::ZeroByte ? StringTable::IDS_LIST_LINE_ZERO_BYTE
                                                       : StringTable::IDS_LIST_LINE_UNHELD;
    return StringTable::load(text)
        .arg(FileName::display(FileName::fileName(path)))
        .arg(qulonglong(bad.line));
}

QPushButton *makeButton(QWidget *form, int text, const QRect &where)
{
    // No default button and no mnemonic: Enter in the word field presses nothing.
    auto *button = new QPushButton(StringTable::load(text), form);
    button->setAutoDefault(false);
    button->setGeometry(where);
    return button;
}

} // namespace

CDict::CDict(QWidget *parent)
    : QScrollArea(parent), m_model(new WordList(this)), m_prepared(new PreparedList(this))
{
    buildForm();
    const auto guarded = [this](void (CDict::*handler)()) {
        return [this, handler] { MemoryGuard::run([this, handler] { (this->*handler)(); }); };
    };
    connect(m_add, &QPushButton::clicked, this, guarded(&CDict::OnAdd));
    connect(m_remove, &QPushButton::clicked, this, guarded(&CDict::OnRemove));
    connect(m_build, &QPushButton::clicked, this, guarded(&CDict::OnBuildList));
    connect(m_edit, &QLineEdit::textChanged, this, &CDict::OnWordChanged);
    for (QWidget *control : controls())
        control->installEventFilter(this);
    const auto changed = [this] { setListChanged(true); };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, changed);
    addCommand({ID_FILE_SAVE, {}, [this] { OnSaveList(); }});
}

CDict::~CDict() = default;

int CDict::formWidth() const
{
    // Room for the scroll bar too: a pane lower than the form must scroll only up and down.
    return widget()->width() + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

CDict::Controls CDict::controls() const
{
    return {m_edit, m_list, m_add, m_remove, m_build};
}

// Tab and Shift+Tab go round the form's controls, passing over those that are disabled;
// only F6 or a click leads to the other pane.
bool CDict::focusNextPrevChild(bool next)
{
    const CDict::Controls order = controls();
    const auto current = std::find(order.begin(), order.end(), QApplication::focusWidget());
    if (current == order.end())
        return QScrollArea::focusNextPrevChild(next);
    const int count = int(order.size());
    const int step = next ? 1 : count - 1;
    for (int i = int(current - order.begin()), n = 1; n < count; ++n) {
        QWidget *candidate = order[size_t((i + n * step) % count)];
        if (candidate->isEnabled()) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            ensureWidgetVisible(candidate);
            return true;
        }
    }
    return true; // the only control that may have the focus keeps it
}

void CDict::buildForm()
{
    auto *page = new QWidget;
    const DialogUnits units(page->font());
    page->setFixedSize(placed(units, form).size());
    m_edit = new QLineEdit(page);
    m_edit->setValidator(new SingleLineValidator(
        [this](const CodePage::Unheld &unheld) {
            emit inputRefused(unheld.first, unheld.count, false);
        },
        m_edit));
    m_edit->setGeometry(placed(units, wordFieldPlace));
    m_edit->setAccessibleName(StringTable::load(StringTable::IDS_NAME_WORD_FIELD));
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_edit, &QWidget::customContextMenuRequested, this, &CDict::showFieldMenu);
    m_list = new WordListView(page);
    m_list->setGeometry(placed(units, wordListPlace));
    m_list->setAccessibleName(StringTable::load(StringTable::IDS_NAME_WORD_LIST));
    // The selection is made before the view takes the model: made after, it leaves the entry
    // after a removed one selected.
    QItemSelectionModel *selection = m_model->selectionModel();
    m_list->setModel(m_model);
    m_list->setSelectionModel(selection);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CDict::showListMenu);
    m_add = makeButton(page, StringTable::IDS_LIST_ADD, placed(units, addPlace));
    m_remove = makeButton(page, StringTable::IDS_LIST_REMOVE, placed(units, removePlace));
    m_build = makeButton(page, StringTable::IDS_LIST_BUILD, placed(units, buildPlace));
    fitTheTexts(page, units);
    setWidget(page);
    setWidgetResizable(false);
}

// A translated label may need more room than the English one: its button grows, the buttons
// of a row move apart, and the form and its field and list widen as far as that takes.
void CDict::fitTheTexts(QWidget *page, const DialogUnits &units)
{
    for (QPushButton *button : {m_add, m_remove, m_build})
        button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
    const int margin = placed(units, wordFieldPlace).x();
    const int gap = placed(units, removePlace).x() - placed(units, addPlace).right();
    m_remove->move(std::max(m_remove->x(), m_add->geometry().right() + gap), m_remove->y());
    const int width = std::max(
        {page->width(), m_remove->geometry().right() + 1 + margin, m_build->width() + 2 * margin});
    if (width == page->width())
        return;
    page->setFixedWidth(width);
    m_edit->resize(width - 2 * margin, m_edit->height());
    m_list->resize(width - 2 * margin, m_list->height());
    m_remove->move(width - margin - m_remove->width(), m_remove->y());
    m_build->move((width - m_build->width()) / 2, m_build->y());
}

CVorbalinDoc *CDict::GetDocument() const
{
    return static_cast<CVorbalinDoc *>(attachedDocument());
}

void CDict::DoDataExchange()
{
    // Towards the controls only; the field holds m_word already.
    if (m_edit->text() != m_word)
        m_edit->setText(m_word);
}

void CDict::OnInitialUpdate()
{
    if (CVorbalinDoc *doc = GetDocument()) {
        connect(doc, &CVorbalinDoc::textReplaced, this, &CDict::OnTextReplaced,
                Qt::UniqueConnection);
        OnTextReplaced();
    }
    DoDataExchange();
    m_add->setEnabled(false);
    m_remove->setEnabled(false);
}

void CDict::OnWordChanged()
{
    m_word = m_edit->text();
    m_add->setEnabled(!m_word.isEmpty());
}

void CDict::OnAdd()
{
    m_word = m_edit->text();
    if (m_word.isEmpty())
        return;
    // As typed: case, spaces and all. The field takes no character the code page lacks.
    m_model->AddWord(CodePage::fromUnicode(m_word));
    m_add->setEnabled(false);
}

void CDict::OnRemove()
{
    m_model->remove(m_model->selected());
    m_remove->setEnabled(false);
}

// The field's own menu, which says no key that the window takes before the field sees it.
void CDict::showFieldMenu(const QPoint &at)
{
    const std::unique_ptr<QMenu> menu(m_edit->createStandardContextMenu());
    if (const auto *frame = qobject_cast<const FrameWindow *>(window()))
        frame->hideTakenKeys(*menu);
    menu->exec(m_edit->mapToGlobal(at));
}

void CDict::showListMenu(const QPoint &at)
{
    QMenu menu(m_list);
    QAction *merge = menu.addAction(StringTable::load(StringTable::IDS_LIST_MERGE));
    merge->setStatusTip(StringTable::load(StringTable::IDS_LIST_MERGE_PROMPT));
    connect(merge, &QAction::triggered, this,
            [this] { MemoryGuard::run([this] { OnMergeList(); }); });
    QAction *remove =
        menu.addAction(StringTable::load(StringTable::IDS_LIST_REMOVE), this, &CDict::OnRemove);
    remove->setStatusTip(StringTable::load(StringTable::IDS_LIST_REMOVE_PROMPT));
    remove->setEnabled(m_remove->isEnabled());
    menu.exec(m_list->viewport()->mapToGlobal(at));
}

// Where a menu asked for from the keyboard opens: at the current entry, or the list's top.
QPoint CDict::keyboardMenuPlace() const
{
    const QRect current = m_list->visualRect(m_list->currentIndex());
    return current.isValid() ? current.center() : QPoint(0, 0);
}

bool CDict::OnMergeList()
{
    const QString path = askForListFile(Prompter::FileDialog::Mode::Open, QString());
    if (path.isEmpty())
        return false;
    std::variant<std::string, QString> read = readListFile(FileName::full(path));
    if (const QString *failure = std::get_if<QString>(&read)) {
        Prompter::current().message(*failure, Prompter::Icon::Error);
        return false;
    }
    WaitCursor wait; // a list of millions takes a moment
    // Each form of the file is gone once the next is made: the merge has the entries alone.
    WordEntries entries;
    {
        auto decoded = ListFile::decoded(std::move(std::get<std::string>(read)));
        if (const BadLine *bad = std::get_if<BadLine>(&decoded)) {
            Prompter::current().message(badLineMessage(path, *bad), Prompter::Icon::Error);
            return false; // nothing of the file goes in
        }
        entries = ListFile::asList(std::get<std::string>(decoded), ParallelFor::processors());
    }
    // One change: views keep selection and scroll, as after a build.
    m_model->addList(std::move(entries));
    return true;
}

void CDict::OnSetFocusList()
{
    m_remove->setEnabled(m_model->count() > 0);
}

void CDict::OnBuildList()
{
    if (GetDocument() == nullptr)
        return;
    const QByteArray &text = GetDocument()->text();
    if (const WordEntries *prepared = m_prepared->listOf(text)) {
        m_model->addList(*prepared);
        return;
    }
    m_model->insertSorted(ParallelBuild::added(
        m_model->entries(), std::string_view(text.constData(), size_t(text.size())),
        ParallelFor::processors()));
}

void CDict::OnTextReplaced()
{
    m_prepared->textReplaced(GetDocument()->text());
}

bool CDict::OnSaveList()
{
    const QString path = askForListFile(Prompter::FileDialog::Mode::Save,
                                        StringTable::load(StringTable::IDS_LIST_PATTERN));
    if (path.isEmpty())
        return false;
    DoDataExchange();
    // A list of a UTF-8 text is a UTF-8 list.
    ListFile::Form form;
    if (GetDocument() != nullptr)
        form.encoding = GetDocument()->encoding().kind;
    const auto failure = ListFile::save(FileName::toPath(path), m_model->entries(), form);
    if (!failure) {
        setListChanged(false);
        return true;
    }
    // A file that could not be made at all gets the pane's own message; a failure after
    // that, the system's cause.
    const bool couldNotCreate = failure->stage == SaveFileWriter::Failure::Stage::Create;
    Prompter::current().message(couldNotCreate
                                    ? StringTable::load(StringTable::IDS_LIST_WRITE_FAILED)
                                    : FileErrorText::message(failure->error),
                                Prompter::Icon::Error);
    return false;
}

bool CDict::hasUnsavedList() const
{
    return m_listChanged && m_model->count() > 0;
}

void CDict::setListChanged(bool changed)
{
    m_listChanged = changed;
    emit listChangedSet(changed);
}

bool CDict::canClose()
{
    if (!hasUnsavedList())
        return true;
    return Prompter::saveFirst(StringTable::load(StringTable::IDS_LIST_SAVE_QUESTION),
                               [this] { return OnSaveList(); });
}

bool CDict::eventFilter(QObject *watched, QEvent *event)
{
    // A typed character the code page lacks is told as typed; other input is the
    // validator's to refuse.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        const CodePage::Unheld unheld = CodePage::unheldIn(typed);
        if (unheld.count > 0 && unheld.first == typed) {
            emit inputRefused(unheld.first, unheld.count, true);
            return true;
        }
    }
    // Shift+F10 opens the list's menu, as the Menu key does.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            showListMenu(keyboardMenuPlace());
            return true;
        }
    }
    // Delete in the list does what "Remove" does.
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && m_remove->isEnabled()) {
        OnRemove();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        m_lastFocus = static_cast<QWidget *>(watched);
        if (watched == m_edit)
            OnWordChanged();
        else if (watched == m_list)
            OnSetFocusList();
    }
    return QScrollArea::eventFilter(watched, event);
}

void CDict::focusInEvent(QFocusEvent *event)
{
    QScrollArea::focusInEvent(event);
    // The pane passes the focus on to the control that last had it.
    QWidget *target = m_lastFocus != nullptr && m_lastFocus->isEnabled() ? m_lastFocus : m_edit;
    target->setFocus(event->reason());
}
