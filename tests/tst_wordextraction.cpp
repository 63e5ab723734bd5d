/*
 * Checks how a text is cut into words and which of those words become entries of a list. The tests
 * work from the bottom up: first the bytes that count as letters and their small forms, then the
 * entries one text gives, then the same text fed in pieces, and last a build into a list that
 * already has entries. Tables of rows feed the larger tests, and what they compare is the whole
 * list, so a missing, extra or misplaced entry fails.
 */
#include "Entries.h"
#include "ListBuilder.h"
#include "WordEntries.h"
#include "WordLetters.h"

#include <QTest>

namespace {

// Starts from a new list on every call, so the result depends on the text alone and no earlier
// entry can refuse a word.
Entries built(const std::string &text)
{
    WordEntries list;
    ListBuilder::build(list, text);
    return entriesOf(list);
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the test of the same name, which then runs once per row.
class TestWordExtraction : public QObject
{
    Q_OBJECT

private slots:
    void letters_data();
    void letters();
    void letterCount();
    void wordsOfAText_data();
    void wordsOfAText();
    void piecesGiveTheSameWords_data();
    void piecesGiveTheSameWords();
    void secondPressAddsNothing();
    void entriesAlreadyThereTakePart();
};

void TestWordExtraction::letters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("letter");
    QTest::addColumn<int>("small"); // the letter's small letter
    // clang-format off
    QTest::newRow("Latin capital A") << 0x41 << true << 0x61;
    QTest::newRow("Latin capital Z") << 0x5A << true << 0x7A;
    QTest::newRow("Latin small a") << 0x61 << true << 0x61;
    QTest::newRow("Latin small z") << 0x7A << true << 0x7A;
    // The capitals from 0xC0 to 0xDF lie 0x20 below their small letters, as in Latin: 0xC0 + 0x20
    // = 0xE0.
    QTest::newRow("Cyrillic capital A") << 0xC0 << true << 0xE0;
    QTest::newRow("Cyrillic capital Ya") << 0xDF << true << 0xFF;
    QTest::newRow("Cyrillic small a") << 0xE0 << true << 0xE0;
    QTest::newRow("Cyrillic small ya") << 0xFF << true << 0xFF;
    // Yo lies outside that run and its two cases are only 0x10 apart, so it needs rows of its own.
    QTest::newRow("Cyrillic capital Yo") << 0xA8 << true << 0xB8;
    QTest::newRow("Cyrillic small yo") << 0xB8 << true << 0xB8;
    // From here on the bytes are not letters; the 0 in the last column is a filler that letters()
    // does not compare.
    QTest::newRow("zero byte") << 0x00 << false << 0;
    QTest::newRow("digit zero") << 0x30 << false << 0;
    QTest::newRow("at sign, before A") << 0x40 << false << 0;
    QTest::newRow("bracket, after Z") << 0x5B << false << 0;
    QTest::newRow("backquote, before a") << 0x60 << false << 0;
    QTest::newRow("brace, after z") << 0x7B << false << 0;
    QTest::newRow("Serbian capital Dje") << 0x80 << false << 0;
    QTest::newRow("euro sign") << 0x88 << false << 0;
    QTest::newRow("byte without a character") << 0x98 << false << 0;
    QTest::newRow("no-break space") << 0xA0 << false << 0;
    QTest::newRow("Belarusian small short u") << 0xA2 << false << 0;
    QTest::newRow("Ukrainian capital Ghe with upturn") << 0xA5 << false << 0;
    QTest::newRow("Ukrainian capital Ie") << 0xAA << false << 0;
    QTest::newRow("Ukrainian capital Yi") << 0xAF << false << 0;
    QTest::newRow("Ukrainian capital I") << 0xB2 << false << 0;
    QTest::newRow("Ukrainian small i") << 0xB3 << false << 0;
    QTest::newRow("numero sign") << 0xB9 << false << 0;
    // clang-format on
}

void TestWordExtraction::letters()
{
    QFETCH(int, byte);
    QFETCH(bool, letter);
    QFETCH(int, small);
    QCOMPARE(IsWordLetter(char(byte)), letter);
    // Where char is signed, 0xE0 comes back as -32; the cast to unsigned char makes it 224 again,
    // to match the int in the table.
    if (letter)
        QCOMPARE(static_cast<unsigned char>(lowerLetter(char(byte))), small);
}

// The Latin alphabet and the Russian one, each in both cases, and nothing else.
void TestWordExtraction::letterCount()
{
    int letters = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        letters += IsWordLetter(char(b));
    QCOMPARE(letters, 2 * 26 + 2 * 33);
}

void TestWordExtraction::wordsOfAText_data()
{
    QTest::addColumn<std::string>("text");
    // Expected entries stand in the order of the list, not of the text: "well-known" gives known,
    // then well.
    QTest::addColumn<Entries>("entries");
    // clang-format off
    QTest::newRow("empty text") << std::string() << Entries{};
    QTest::newRow("no letters") << std::string("123 -- !?") << Entries{};
    QTest::newRow("punctuation ends words") << std::string("Hello, World!") << Entries{"hello", "world"};
    QTest::newRow("word at the very end") << std::string("one two") << Entries{"one", "two"};
    QTest::newRow("hyphen splits") << std::string("well-known") << Entries{"known", "well"};
    QTest::newRow("apostrophe splits") << std::string("don't") << Entries{"don", "t"};
    QTest::newRow("digits split") << std::string("x86 ab1cd") << Entries{"ab", "cd", "x"};
    QTest::newRow("single letters") << std::string("I am") << Entries{"am", "i"};
    QTest::newRow("CR LF, tab and space end words") << std::string("a\r\nb\tc d\re\nf") << Entries{"a", "b", "c", "d", "e", "f"};
    // The length 5 is needed: without it the string would end at the zero byte and hold just "ab".
    QTest::newRow("zero byte separates") << std::string("ab\0cd", 5) << Entries{"ab", "cd"};
    QTest::newRow("Russian capitals") << std::string("\xC4\xCE\xCC") << Entries{"\xE4\xEE\xEC"};
    QTest::newRow("capital Yo") << std::string("\xA8\xE6\xE8\xEA") << Entries{"\xB8\xE6\xE8\xEA"};
    QTest::newRow("Latin and Cyrillic run together") << std::string("abc\xE0\xE1\xE2") << Entries{"abc\xE0\xE1\xE2"};
    QTest::newRow("Ukrainian i splits") << std::string("\xE1\xB3\xEB\xE8\xE9") << Entries{"\xE1", "\xEB\xE8\xE9"};
    // The literals are split because a hex escape takes in every hex digit after it: "\xBFb" would
    // be read as one escape, not a byte and a b.
    QTest::newRow("other Cyrillic letters split") << std::string("a\xBF" "b\xBA" "c\xB4" "d\xA2" "e\x90" "f\xB2" "g") << Entries{"a", "b", "c", "d", "e", "f", "g"};
    QTest::newRow("longer word first refuses its prefix") << std::string("abc ab") << Entries{"abc"};
    QTest::newRow("shorter word first lets the longer in") << std::string("ab abc") << Entries{"ab", "abc"};
    // The third word becomes the same small letters as the first, so it equals an entry and is
    // refused.
    QTest::newRow("repeat in capitals refused") << std::string("\xE4\xEE\xEC \xE4\xEE\xEC\xE0 \xC4\xCE\xCC") << Entries{"\xE4\xEE\xEC", "\xE4\xEE\xEC\xE0"};
    QTest::newRow("prefix refused by a word two steps longer") << std::string("abcd ab abc") << Entries{"abcd"};
    QTest::newRow("64 letters are one word") << std::string(64, 'Q') << Entries{std::string(64, 'q')};
    // The lone z begins the long entry and is refused, so one entry remains.
    QTest::newRow("longer runs stay whole") << std::string(200, 'z') + " z" << Entries{std::string(200, 'z')};
    // clang-format on
}

void TestWordExtraction::wordsOfAText()
{
    QFETCH(std::string, text);
    QFETCH(Entries, entries);
    QCOMPARE(printable(built(text)), printable(entries));
}

void TestWordExtraction::piecesGiveTheSameWords_data()
{
    QTest::addColumn<std::string>("text");
    // clang-format off
    QTest::newRow("words and separators") << std::string("ab, abc;ABCD  x\r\ny");
    QTest::newRow("text ending in a word") << std::string("one two three");
    // With no separator in the text, every cut short of its two ends falls inside the word.
    QTest::newRow("one long run") << std::string(70, 'k');
    // clang-format on
}

// A word cut between two pieces of a file is still one word.
void TestWordExtraction::piecesGiveTheSameWords()
{
    QFETCH(std::string, text);
    const Entries whole = built(text);
    // Both cuts run up to text.size() inclusive, so empty pieces are tried at the start, middle
    // and end. For 70 letters that makes 71 * 72 / 2 = 2556 ways to cut.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        for (size_t second = cut; second <= text.size(); ++second) {
            WordEntries list;
            ListBuilder builder;
            builder.feed(std::string_view(text).substr(0, cut));
            builder.feed(std::string_view(text).substr(cut, second - cut));
            builder.feed(std::string_view(text).substr(second));
            // A text may end in a letter, with no separator to close its last word, so the builder
            // must be told that no more pieces follow.
            builder.finish(list);
            QCOMPARE(printable(entriesOf(list)), printable(whole));
        }
    }
}

void TestWordExtraction::secondPressAddsNothing()
{
    const std::string text = "The cat and the hat. \xC4\xEE\xEC \xE4\xEE\xEC\xE0";
    WordEntries list;
    ListBuilder::build(list, text);
    const Entries first = entriesOf(list);
    // Without this check, a build that adds nothing at all would pass, as two empty lists are
    // equal.
    QVERIFY(!first.empty());
    ListBuilder::build(list, text);
    QCOMPARE(printable(entriesOf(list)), printable(first));
}

void TestWordExtraction::entriesAlreadyThereTakePart()
{
    WordEntries list;
    addWord(list, "Hello there");
    addWord(list, "ab");
    // "hello" and "HELLO" are refused because "Hello there" begins with them when case is ignored,
    // and "ab" is already there. Only "abc" goes in, being longer than "ab".
    ListBuilder::build(list, "hello ab abc HELLO");
    QCOMPARE(printable(entriesOf(list)), QByteArrayList({"ab", "abc", "Hello there"}));
}

// Runs the tests without a GUI application. The .moc file is included below because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestWordExtraction)
#include "tst_wordextraction.moc"
