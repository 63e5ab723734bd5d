/*
 * Checks that ByteMirror, told of each edit before it is made, holds the same bytes as a fresh
 * conversion of the whole text. Editor plays the text widget: it keeps UTF-8, counts positions in
 * bytes and lets the mirror read its text through a callback. Each edit goes in the order
 * takeInInsertion(), notice, change, because inserted text can be read only once it is in place.
 */
#include "ByteMirror.h"
#include "CodePageText.h"

#include <QTest>

#include <string>

// The editor's text, as UTF-8, with the notices an editor sends before each change.
class Editor
{
public:
    // The address is worked out at each call, since an edit may move the string's buffer. The
    // callback holds this, so the mirror is tied to this one Editor.
    Editor() : mirror([this](long position, long) { return text.data() + position; }) {}

    void set(const QString &unicode)
    {
        text = unicode.toStdString();
        mirror.reset(QByteArray::fromStdString(CodePage::fromUnicode(unicode)));
    }
    // Characters are counted in UTF-8 bytes, as the editor counts its positions.
    void insert(long at, const QString &unicode)
    {
        const std::string utf8 = unicode.toStdString();
        // The insertion before this one is taken in while its text still stands where its notice
        // said.
        mirror.takeInInsertion();
        mirror.beforeInsert(at, long(utf8.size()));
        text.insert(size_t(at), utf8);
    }
    void erase(long at, long length)
    {
        mirror.takeInInsertion();
        mirror.beforeDelete(at, length);
        text.erase(size_t(at), size_t(length));
    }
    QByteArray bytes()
    {
        mirror.takeInInsertion();
        return mirror.bytes();
    }
    QByteArray expected() const { return QByteArray::fromStdString(CodePage::fromUtf8(text)); }

    std::string text;
    ByteMirror mirror;
};

class TestByteMirror : public QObject
{
    Q_OBJECT

private slots:
    void followsTheEdits_data();
    void followsTheEdits();
};

void TestByteMirror::followsTheEdits_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>(
        "edits"); // "+POSITION TEXT" or "-POSITION LENGTH", in UTF-8 bytes
    // clang-format off
    QTest::newRow("typing at the end") << QString("ab") << QStringList{"+2 c", "+3 d"};
    // The three letters take six bytes and the inserted one two, so +8 is the end of the text.
    QTest::newRow("Cyrillic before and after") << QString::fromUtf8("\xd0\xb4\xd0\xbe\xd0\xbc") << QStringList{"+0 \xd0\x81", "+8 x", "+2 -"};
    QTest::newRow("erasing two-byte letters") << QString::fromUtf8("\xd0\xb4\xd0\xbe\xd0\xbc!") << QStringList{"-2 2", "-0 2", "+2 \xd0\xb6"};
    QTest::newRow("back and forth, the landmark moving both ways") << QString::fromUtf8("a\xd0\xb1\xd0\xb2 g \xe2\x82\xac end") << QStringList{"+11 z", "+1 y", "-6 3", "+0 \xd0\xaf", "-12 1"};
    QTest::newRow("line ends kept") << QString("a\r\nb\nc\rd") << QStringList{"+3 \r\n", "-1 2"};
    // The two letters inserted at 1 take four bytes, so +5 puts q right after them, before y.
    QTest::newRow("an insertion taken in only by the next notice") << QString("xy") << QStringList{"+1 \xd0\x96\xd0\x96", "+5 q"};
    // clang-format on
}

// After each edit the bytes are the code page's form of the editor's text.
void TestByteMirror::followsTheEdits()
{
    QFETCH(QString, start);
    QFETCH(QStringList, edits);
    Editor editor;
    editor.set(start);
    for (const QString &edit : edits) {
        // The first space ends the position, so "+11 z" gives 11 and "z", and the inserted text
        // may itself hold spaces.
        const qsizetype space = edit.indexOf(' ');
        const long at = edit.mid(1, space - 1).toLong();
        if (edit.startsWith('+'))
            editor.insert(at, edit.mid(space + 1));
        else
            editor.erase(at, edit.mid(space + 1).toLong());
        QCOMPARE(editor.bytes(), editor.expected());
    }
}

QTEST_GUILESS_MAIN(TestByteMirror)
#include "tst_bytemirror.moc"
