#include "CodePage.h"
#include "Entries.h"
#include "ListBuilder.h"
#include "ListFile.h"
#include "ParallelFor.h"
#include "ReferenceBuild.h"
#include "TextCuts.h"
#include "WordList.h"

#include <QItemSelectionModel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <random>

namespace {

void fill(WordList &list, const Entries &entries)
{
    for (const std::string &entry : entries)
        list.insert(entry);
}

// A Build List of the text into the model, as the pane makes it.
void build(WordList &list, std::string_view text)
{
    ListBuilder builder;
    builder.feed(text);
    list.insertSorted(builder.finished(list.entries()));
}

} // namespace

class TestWordList : public QObject
{
    Q_OBJECT

private slots:
    void listFileAsList_data();
    void listFileAsList();
    void listFileAsListOnRandomFiles();
    void listOfferedToEntriesOnRandomLists();
    void textsOwnListOfferedToEntriesIsTheBuild();
    void addRule_data();
    void addRule();
    void entriesGoToTheirPlace_data();
    void entriesGoToTheirPlace();
    void insertGivesTheNewIndex();
    void removeNamesAnEntryOrNothing_data();
    void removeNamesAnEntryOrNothing();
    void findPrefix_data();
    void findPrefix();
    void selectionFollowsItsEntry();
    void selectionClearedWithItsEntry();
    void selectionFollowsItsEntryAcrossABuild();
    void buildIsOneModelChange();
    void modelShowsTheEntries();
    void invariantsOfTheAddRule();
    void manyChangesInOnePlaceKeepTheOrder();
    void listFileInPartsIsTheWholeFile_data();
    void listFileInPartsIsTheWholeFile();
    void unorderedListFileOnThreadsIsTheAddRule_data();
    void unorderedListFileOnThreadsIsTheAddRule();
    void linesOfEntriesFromTo_data();
    void linesOfEntriesFromTo();
};

void TestWordList::addRule_data()
{
    QTest::addColumn<Entries>("before");
    QTest::addColumn<std::string>("word");
    QTest::addColumn<bool>("added");
    // clang-format off
    QTest::newRow("empty list lets any word in") << Entries{} << std::string("x") << true;
    QTest::newRow("abc refuses ab") << Entries{"abc"} << std::string("ab") << false;
    QTest::newRow("abc refuses a") << Entries{"abc"} << std::string("a") << false;
    QTest::newRow("abc refuses abc") << Entries{"abc"} << std::string("abc") << false;
    QTest::newRow("abc refuses ABC") << Entries{"abc"} << std::string("ABC") << false;
    QTest::newRow("abcd refuses Ab") << Entries{"abcd"} << std::string("Ab") << false;
    QTest::newRow("abc lets abcd in") << Entries{"abc"} << std::string("abcd") << true;
    QTest::newRow("abc lets b in") << Entries{"abc"} << std::string("b") << true;
    QTest::newRow("abcd lets bcd in") << Entries{"abcd"} << std::string("bcd") << true;
    QTest::newRow("hand-made entry refuses its first word") << Entries{"Hello there"} << std::string("hello") << false;
    QTest::newRow("Dom refuses dom") << Entries{"\xC4\xEE\xEC"} << std::string("\xE4\xEE\xEC") << false;
    QTest::newRow("dom refuses Dom") << Entries{"\xE4\xEE\xEC"} << std::string("\xC4\xEE\xEC") << false;
    QTest::newRow("ye does not refuse yo") << Entries{"\xE5\xE6"} << std::string("\xB8") << true;
    QTest::newRow("prefix in the middle of the list refused") << Entries{"a", "abc", "b", "c"} << std::string("AB") << false;
    QTest::newRow("word as typed, spaces and digits kept") << Entries{"good"} << std::string(" good day 2") << true;
    // clang-format on
}

void TestWordList::addRule()
{
    QFETCH(Entries, before);
    QFETCH(std::string, word);
    QFETCH(bool, added);
    WordList list;
    fill(list, before);
    list.AddWord(word);
    QCOMPARE(list.count(), int(before.size()) + (added ? 1 : 0));
    QCOMPARE(list.findPrefix(-1, word) >= 0, true);
    if (added)
        QCOMPARE(list.entryText(list.findPrefix(-1, word)), word);
}

void TestWordList::entriesGoToTheirPlace_data()
{
    QTest::addColumn<Entries>("added");
    QTest::addColumn<Entries>("entries");
    // clang-format off
    QTest::newRow("world then hello") << Entries{"world", "hello"} << Entries{"hello", "world"};
    QTest::newRow("yel, dom, doma") << Entries{"\xE5\xEB\xFC", "\xE4\xEE\xEC", "\xE4\xEE\xEC\xE0"} << Entries{"\xE4\xEE\xEC", "\xE4\xEE\xEC\xE0", "\xE5\xEB\xFC"};
    QTest::newRow("doma first refuses dom") << Entries{"\xE4\xEE\xEC\xE0", "\xE4\xEE\xEC"} << Entries{"\xE4\xEE\xEC\xE0"};
    QTest::newRow("case ignored in the order") << Entries{"b", "A", "C"} << Entries{"A", "b", "C"};
    QTest::newRow("Latin before Cyrillic, digits first") << Entries{"\xE0", "z", "9 lives"} << Entries{"9 lives", "z", "\xE0"};
    // clang-format on
}

void TestWordList::entriesGoToTheirPlace()
{
    QFETCH(Entries, added);
    QFETCH(Entries, entries);
    WordList list;
    for (const std::string &word : added)
        list.AddWord(word);
    QCOMPARE(printable(entriesOf(list.entries())), printable(entries));
}

void TestWordList::insertGivesTheNewIndex()
{
    WordList list;
    QCOMPARE(list.insert("m"), 0);
    QCOMPARE(list.insert("z"), 1);
    QCOMPARE(list.insert("a"), 0);
    QCOMPARE(list.insert("n"), 2);
    QCOMPARE(printable(entriesOf(list.entries())), QByteArrayList({"a", "m", "n", "z"}));
}

void TestWordList::removeNamesAnEntryOrNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Entries>("entries");
    // clang-format off
    QTest::newRow("first") << 0 << Entries{"b", "c"};
    QTest::newRow("last") << 2 << Entries{"a", "b"};
    QTest::newRow("minus one") << -1 << Entries{"a", "b", "c"};
    QTest::newRow("count") << 3 << Entries{"a", "b", "c"};
    QTest::newRow("far past the end") << 1000 << Entries{"a", "b", "c"};
    // clang-format on
}

void TestWordList::removeNamesAnEntryOrNothing()
{
    QFETCH(int, index);
    QFETCH(Entries, entries);
    WordList list;
    fill(list, {"a", "b", "c"});
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    list.remove(index);
    QCOMPARE(printable(entriesOf(list.entries())), printable(entries));
    QCOMPARE(removed.size(), entries.size() == 3 ? 0 : 1);
}

void TestWordList::findPrefix_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("found");
    // The entries: 0 a, 1 ab, 2 abc, 3 b, 4 ba
    // clang-format off
    QTest::newRow("from the first entry") << -1 << std::string("ab") << 1;
    QTest::newRow("the entry after start") << 1 << std::string("ab") << 2;
    QTest::newRow("wraps round to the start of the run") << 2 << std::string("ab") << 1;
    QTest::newRow("start entry itself comes last") << 1 << std::string("abc") << 2;
    QTest::newRow("from the last entry finds index 0") << 4 << std::string("a") << 0;
    QTest::newRow("start before the run") << 0 << std::string("b") << 3;
    QTest::newRow("without regard to case") << -1 << std::string("BA") << 4;
    QTest::newRow("start past the end searches all") << 99 << std::string("a") << 0;
    QTest::newRow("nothing begins with it") << 0 << std::string("abd") << -1;
    QTest::newRow("longer than every entry") << 2 << std::string("abcd") << -1;
    // clang-format on
}

void TestWordList::findPrefix()
{
    QFETCH(int, start);
    QFETCH(std::string, text);
    QFETCH(int, found);
    WordList list;
    fill(list, {"ba", "a", "abc", "b", "ab"});
    QCOMPARE(list.findPrefix(start, text), found);
}

void TestWordList::selectionFollowsItsEntry()
{
    WordList list;
    fill(list, {"b", "d", "f", "h", "j"});
    list.select(3);
    QCOMPARE(list.entryText(list.selected()), std::string("h"));
    list.insert("a");
    QCOMPARE(list.selected(), 4);
    QCOMPARE(list.entryText(list.selected()), std::string("h"));
    list.insert("z");
    list.remove(0);
    QCOMPARE(list.entryText(list.selected()), std::string("h"));
    list.select(-1);
    QCOMPARE(list.selected(), -1);
}

void TestWordList::selectionClearedWithItsEntry()
{
    WordList list;
    fill(list, {"a", "b", "c"});
    list.select(1);
    list.remove(1);
    QCOMPARE(list.selected(), -1);
    QCOMPARE(list.count(), 2);
}

void TestWordList::selectionFollowsItsEntryAcrossABuild()
{
    WordList list;
    fill(list, {"m", "q"});
    list.select(1);
    build(list, "a b c n z");
    QCOMPARE(list.selected(), 5);
    QCOMPARE(list.entryText(list.selected()), std::string("q"));
    QCOMPARE(list.selectionModel()->currentIndex().row(), 5);
}

void TestWordList::buildIsOneModelChange()
{
    WordList list;
    fill(list, {"m"});
    QSignalSpy layout(&list, &QAbstractItemModel::layoutChanged);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    build(list, "a b c n z");
    QCOMPARE(layout.size(), 1);
    QCOMPARE(inserted.size() + reset.size(), 0);
    build(list, "a b c");
    QCOMPARE(layout.size(), 1); // nothing new, no change
}

void TestWordList::modelShowsTheEntries()
{
    WordList list;
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    list.AddWord("\xC6\xB8\xEB\xF2\xFB\xE9 \x88"); // Жёлтый €
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.data(list.index(0), Qt::DisplayRole).toString(),
             QString::fromUtf8("\xD0\x96\xD1\x91\xD0\xBB\xD1\x82\xD1\x8B\xD0\xB9 \xE2\x82\xAC"));
    QVERIFY(!list.data(list.index(1), Qt::DisplayRole).isValid());
}

// Whatever is added in whatever order: sorted, no two entries equal without regard to
// case, and of two entries where one begins with the other, the shorter came first.
void TestWordList::invariantsOfTheAddRule()
{
    const std::string alphabet = "abAB\xE5\xB8\xA8 ";
    QRandomGenerator random(7);
    WordList list;
    std::vector<std::string> order;
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        for (int n = random.bounded(1, 5); n > 0; --n)
            word += alphabet[random.bounded(int(alphabet.size()))];
        const int before = list.count();
        list.AddWord(word);
        if (list.count() > before)
            order.push_back(word);
    }
    auto addedAt = [&order](const std::string &entry) {
        return std::find(order.begin(), order.end(), entry) - order.begin();
    };
    const Entries entries = entriesOf(list.entries());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            QVERIFY(CodePage::compare(entries[i - 1], entries[i]) < 0);
        for (size_t j = 0; j < entries.size(); ++j) {
            if (i != j && CodePage::startsWith(entries[j], entries[i]))
                QVERIFY(addedAt(entries[i]) < addedAt(entries[j]));
        }
    }
}

void TestWordList::listFileAsList_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Entries>("list");
    // clang-format off
    QTest::newRow("as the program writes it") << QByteArray("ab\r\nabc\r\nb\r\n") << Entries{"ab", "abc", "b"};
    QTest::newRow("every line end, and none at the end") << QByteArray("a\rb\nc\r\n\r\nd") << Entries{"a", "b", "c", "d"};
    QTest::newRow("empty lines only") << QByteArray("\r\n\n\r") << Entries{};
    QTest::newRow("equal but for case: the add rule decides") << QByteArray("abc\r\nABC\r\n") << Entries{"abc"};
    QTest::newRow("out of order from the third entry") << QByteArray("a\r\nc\r\nb\r\nca\r\n") << Entries{"a", "b", "c", "ca"};
    QTest::newRow("a longer entry first keeps the shorter out") << QByteArray("abcd\r\nab\r\n") << Entries{"abcd"};
    // clang-format on
}

// A list file makes the list its entries make when offered in file order to an empty list.
void TestWordList::listFileAsList()
{
    QFETCH(QByteArray, file);
    QFETCH(Entries, list);
    QCOMPARE(printable(entriesOf(ListFile::asList(file.toStdString(), 1))), printable(list));
}

// The same as the add rule entry by entry, on sorted files with and without a disorder, and
// shuffled ones; lines that share more than the eight bytes a sort key holds, and zero
// bytes, too.
void TestWordList::listFileAsListOnRandomFiles()
{
    QRandomGenerator random(7);
    const std::string letters("abAB\xe4\xc4\0", 7);
    for (int round = 0; round < 400; ++round) {
        Entries words;
        const int longest = round % 3 == 2 ? 6 : 4;
        for (int n = int(random.bounded(40)); n > 0; --n) {
            // Past the key, a long stem that the rest of the line must tell apart.
            std::string word = round % 3 == 2 && random.bounded(4) != 0 ? "abABabA" : "";
            for (int length = 1 + int(random.bounded(longest)); length > 0; --length)
                word += letters[random.bounded(round % 5 == 4 ? 7 : 6)];
            words.push_back(word);
        }
        std::sort(words.begin(), words.end(), [](const std::string &a, const std::string &b) {
            return CodePage::compare(a, b) < 0;
        });
        if (round % 4 == 1 && words.size() > 1)
            std::swap(words[random.bounded(int(words.size()))],
                      words[random.bounded(int(words.size()))]);
        if (round % 4 == 3)
            std::shuffle(words.begin(), words.end(), std::mt19937(uint32_t(round)));
        std::string file;
        for (const std::string &word : words)
            file += word + "\r\n";
        const Entries expected =
            entriesOf(ReferenceBuild::admitted(WordEntries(), ListFile::entries(file)));
        QCOMPARE(printable(entriesOf(ListFile::asList(file, 1))), printable(expected));
    }
}

// A list file offered to the entries of a list gives what the add rule gives entry by entry.
void TestWordList::listOfferedToEntriesOnRandomLists()
{
    QRandomGenerator random(11);
    const auto randomWords = [&random](int most) {
        Entries words;
        for (int n = int(random.bounded(most)); n > 0; --n) {
            std::string word;
            for (int letters = 1 + int(random.bounded(4)); letters > 0; --letters)
                word += "abAB\xe4"[random.bounded(5)];
            words.push_back(word);
        }
        return words;
    };
    for (int round = 0; round < 300; ++round) {
        const WordEntries list = ReferenceBuild::admitted(WordEntries(), randomWords(30));
        Entries file = randomWords(30);
        if (round % 3 != 0) // mostly as the program writes its lists
            std::sort(file.begin(), file.end(), [](const std::string &a, const std::string &b) {
                return CodePage::compare(a, b) < 0;
            });
        std::string bytes;
        for (const std::string &word : file)
            bytes += word + "\r\n";
        QCOMPARE(printable(entriesOf(list.admittedOf(ListFile::asList(bytes, 1)))),
                 printable(entriesOf(ReferenceBuild::admitted(list, file))));
    }
}

// "Build List" made ahead builds the text into an empty list and offers that list to the
// entries: the very list a build into the entries gives. The entries run to thousands, so
// that the offered words pass long runs of them.
void TestWordList::textsOwnListOfferedToEntriesIsTheBuild()
{
    QRandomGenerator random(23);
    const auto randomText = [&random](int words, int longest) {
        std::string text;
        for (int n = int(random.bounded(words)); n > 0; --n) {
            for (int letters = 1 + int(random.bounded(longest)); letters > 0; --letters)
                text += "abcAB\xe4\xc4"[random.bounded(7)];
            text += random.bounded(9) == 0 ? "\r\n" : " ";
        }
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        WordList list;
        build(list, randomText(round % 4 == 0 ? 5000 : 40, round % 4 == 0 ? 7 : 4));
        WordList expected;
        expected.insertSorted(WordEntries(list.entries()));
        const std::string text = randomText(60, 5);
        build(expected, text);
        ListBuilder ownList;
        ownList.feed(text);
        list.addList(ownList.finished(WordEntries()));
        QCOMPARE(printable(entriesOf(list.entries())), printable(entriesOf(expected.entries())));
    }
}

// A list of several blocks changed over and over in one place, so that its block is cut in
// two again and again, then emptied there: the entries stay those of a plain sorted vector,
// found by place, by iteration from any place, and by their text.
void TestWordList::manyChangesInOnePlaceKeepTheOrder()
{
    std::vector<std::string> expected;
    for (int n = 0; n < 20000; ++n)
        expected.push_back("k" + std::to_string(100000 + 2 * n));
    WordEntries list(expected);
    const auto check = [&] {
        QCOMPARE(list.size(), expected.size());
        QVERIFY(std::equal(list.begin(), list.end(), expected.begin(), expected.end()));
        for (size_t i = 0; i < expected.size(); i += 997) {
            QCOMPARE(std::string(list[i]), expected[i]);
            QCOMPARE(std::string(*list.at(i)), expected[i]);
            QCOMPARE(list.lowerBound(expected[i]), i);
        }
    };
    // Entries between two neighbours of the middle, each in its sorted place: their block
    // grows past twice its share again and again.
    for (int n = 0; n < 30000; ++n) {
        const std::string entry = "k120000" + std::to_string(100000 + (n * 7919) % 30000);
        const size_t place = list.placeFor(entry);
        list.insert(place, entry);
        expected.insert(expected.begin() + std::ptrdiff_t(place), entry);
    }
    check();
    // Then a stretch of them all removed, and the first and the last entry.
    const size_t from = expected.size() / 3;
    for (size_t n = 0; n < 9000; ++n) {
        list.remove(from);
        expected.erase(expected.begin() + std::ptrdiff_t(from));
    }
    list.remove(0);
    expected.erase(expected.begin());
    list.remove(list.size() - 1);
    expected.pop_back();
    check();
    // Merged with a list of its own and admitted again, it is still whole.
    WordEntries more(std::vector<std::string>{"a", "k120000x", "zz"});
    list.merge(more);
    for (const char *entry : {"a", "k120000x", "zz"})
        expected.insert(std::lower_bound(expected.begin(), expected.end(), std::string(entry)),
                        entry);
    check();
}

void TestWordList::listFileInPartsIsTheWholeFile_data()
{
    QTest::addColumn<bool>("inOrder");
    QTest::newRow("a saved list") << true;
    QTest::newRow("out of order where the parts meet") << false; // 3 parts of 4 MiB and more
}

// A list file large enough to be read in parts on threads gives the list it gives read whole:
// in order, or taken entry by entry when two entries where the parts meet are not.
void TestWordList::listFileInPartsIsTheWholeFile()
{
    QFETCH(bool, inOrder);
    std::vector<std::string> lines;
    for (int n = 0; n < 1500000; ++n)
        lines.push_back("w" + std::to_string(1000000 + n));
    std::string bytes;
    for (const std::string &line : lines)
        bytes += line + "\r\n";
    if (!inOrder) {
        // The lines on either side of where the second part begins change places.
        const size_t cut = textCuts(bytes, 3, [](unsigned char c) { return c == '\n'; })[1];
        const size_t line =
            size_t(std::count(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut), '\n'));
        std::swap(lines[line - 1], lines[line]);
        bytes.clear();
        for (const std::string &each : lines)
            bytes += each + "\r\n";
    }
    const WordEntries whole = ListFile::asList(bytes, 1);
    const WordEntries inParts = ListFile::asList(bytes, 3);
    QVERIFY(whole.size() > 1000000);
    QVERIFY(std::equal(whole.begin(), whole.end(), inParts.begin(), inParts.end()));
}

void TestWordList::unorderedListFileOnThreadsIsTheAddRule_data()
{
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QByteArray>("stem");
    QTest::addColumn<int>("longest");
    QTest::addColumn<QByteArrayList>("ends");
    // clang-format off
    QTest::newRow("short lines, many equal or beginning others") << QByteArray("abAB\xe4\xc4") << QByteArray() << 5 << QByteArrayList{"\r\n"};
    QTest::newRow("long lines sharing their eight-byte keys") << QByteArray("abcdefghij") << QByteArray("abABabAB") << 4 << QByteArrayList{"\r\n"};
    QTest::newRow("lines of seven bytes and more sharing a stem") << QByteArray("abcdefghij") << QByteArray("abABab") << 3 << QByteArrayList{"\r\n"};
    QTest::newRow("lines longer than a key counts, sharing a stem") << QByteArray("ab\xe4") << QByteArray(252, 'a') << 5 << QByteArrayList{"\r\n", "\n"};
    QTest::newRow("zero bytes, lone CRs and LFs, empty lines") << QByteArray("ab\0\xe4", 4) << QByteArray() << 6 << QByteArrayList{"\r\n", "\n", "\r"};
    // clang-format on
}

// A list file out of order, large enough to be sorted in runs on threads, gives the list the
// add rule gives line by line, and the list it gives read on one thread.
void TestWordList::unorderedListFileOnThreadsIsTheAddRule()
{
    QFETCH(QByteArray, letters);
    QFETCH(QByteArray, stem);
    QFETCH(int, longest);
    QFETCH(QByteArrayList, ends);
    QRandomGenerator random(31);
    std::string file;
    while (file.size() < 8 * ParallelFor::minTextShare()) {
        std::string line = random.bounded(3) != 0 ? stem.toStdString() : "";
        for (int length = 1 + int(random.bounded(longest)); length > 0; --length)
            line += letters[random.bounded(letters.size())];
        file += line;
        for (int n = 1 + int(random.bounded(2)); n > 0; --n) // now and then an empty line
            file += ends[random.bounded(ends.size())].toStdString();
    }
    const Entries expected =
        entriesOf(ReferenceBuild::admitted(WordEntries(), ListFile::entries(file)));
    QVERIFY(expected.size() > 100);
    QCOMPARE(printable(entriesOf(ListFile::asList(file, 6))), printable(expected));
    QCOMPARE(printable(entriesOf(ListFile::asList(file, 1))), printable(expected));
}

void TestWordList::linesOfEntriesFromTo_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("lineFeeds");
    QTest::newRow("all of them") << 0 << -1 << false;
    QTest::newRow("all of them, LF alone") << 0 << -1 << true;
    QTest::newRow("within the first block") << 5 << 700 << false;
    QTest::newRow("across blocks grown and cut") << 3000 << 16000 << false;
    QTest::newRow("the last entries") << 19990 << -1 << false;
    QTest::newRow("none") << 900 << 900 << false;
}

// The lines of a stretch of entries are each entry and its end, entries longer than a wide
// copy and those at a block's end too, in blocks that grew and were cut by Adds.
void TestWordList::linesOfEntriesFromTo()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, lineFeeds);
    std::vector<std::string> sorted;
    for (int n = 0; n < 10000; ++n)
        sorted.push_back("k" + std::string(size_t(n % 23), char('a' + n % 26)) +
                         std::to_string(100000 + n));
    std::sort(sorted.begin(), sorted.end());
    WordEntries list(sorted);
    for (int n = 0; n < 10000; ++n) // a block's share and more between two neighbours
        list.insert(list.placeFor(sorted[4000] + std::to_string(n)),
                    sorted[4000] + std::to_string(n));
    const size_t end = to < 0 ? list.size() : size_t(to);
    const std::string lineEnd = lineFeeds ? "\n" : "\r\n";
    std::string expected;
    for (size_t index = size_t(from); index < end; ++index)
        expected += std::string(list[index]) + lineEnd;
    ListFile::Form form;
    form.lineFeeds = lineFeeds;
    QCOMPARE(ListFile::bytes(list, size_t(from), end, form), expected);
}

QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
