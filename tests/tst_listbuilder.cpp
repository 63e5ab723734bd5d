#include "CountedList.h"
#include "DistinctWords.h"
#include "Entries.h"
#include "GrowingArray.h"
#include "KeySort.h"
#include "LetterBlock.h"
#include "ListBuilder.h"
#include "ParallelBuild.h"
#include "ParallelFor.h"
#include "ReferenceBuild.h"
#include "SimdLevels.h"
#include "WordEntries.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <atomic>
#include <limits>
#include <new>
#include <numeric>

namespace {

// Letters of both alphabets and cases, few enough that words often begin with each other,
// with separators among them: other Cyrillic letters, digits, punctuation, line ends.
const std::string letters = "abcABC\xE0\xE1\xE5\xC0\xC1\xC5\xB8\xA8";
const std::string separators = " ,.-'1\r\n\t\xB3\xBF\xA0";

std::string randomText(QRandomGenerator &random)
{
    std::string text;
    const int length = random.bounded(0, 120);
    while (int(text.size()) < length) {
        const int roll = random.bounded(100);
        if (roll < 3) // now and then a run longer than 64 letters
            text += std::string(size_t(random.bounded(60, 140)), letters[random.bounded(6)]);
        else if (roll < 70)
            text += letters[random.bounded(int(letters.size()))];
        else
            text += separators[random.bounded(int(separators.size()))];
    }
    return text;
}

// Entries typed by hand: any bytes but zero, as the word field gives them.
std::string randomEntry(QRandomGenerator &random)
{
    std::string entry;
    for (int n = random.bounded(1, 5); n > 0; --n) {
        const std::string &from = random.bounded(4) == 0 ? separators : letters;
        entry += from[random.bounded(int(from.size()))];
    }
    return entry;
}

// A long text of words from few letters, so that long words share their first letters: the
// scan goes through it in chunks far shorter than the text.
std::string longText(QRandomGenerator &random, int minLetters, int maxLetters, size_t bytes)
{
    std::string text;
    while (text.size() < bytes) {
        for (int n = random.bounded(minLetters, maxLetters + 1); n > 0; --n)
            text += letters[random.bounded(4)];
        text += separators[random.bounded(int(separators.size()))];
    }
    return text;
}

// As longText, 200,000 bytes, with one run of letters in the middle.
std::string longTextWithRun(QRandomGenerator &random, int minLetters, int maxLetters,
                            int runLetters)
{
    std::string text = longText(random, minLetters, maxLetters, 200000);
    text.insert(text.size() / 2, std::string(size_t(runLetters), letters[random.bounded(4)]));
    return text;
}

// A frequency list as lines "entry count", to compare and print.
QByteArrayList printable(const CountedList &list)
{
    QByteArrayList lines;
    for (auto entry = list.entries().begin(); entry != list.entries().end(); ++entry)
        lines.append(QByteArray::fromStdString(std::string(*entry) + ' ' +
                                               std::to_string(list.counts()[entry.index()])));
    return lines;
}

QByteArrayList printable(const std::vector<ReferenceBuild::Counted> &list)
{
    QByteArrayList lines;
    for (const ReferenceBuild::Counted &counted : list)
        lines.append(
            QByteArray::fromStdString(counted.entry + ' ' + std::to_string(counted.count)));
    return lines;
}

// A text counted into the list: on this thread in two pieces cut where given, or in as many
// parts as given on two threads.
void buildCounted(CountedList &list, std::string_view text, size_t parts, size_t cut = 0)
{
    if (parts == 0) {
        ListBuilder builder(WordTally::Counted);
        builder.feed(text.substr(0, cut));
        builder.feed(text.substr(cut));
        QVERIFY(!list.add(builder.finishedCounted(list.entries(), nullptr)));
        return;
    }
    ParallelBuild build(parts, 2, WordTally::Counted);
    const std::vector<size_t> cuts = ParallelBuild::cutsOf(text, parts);
    for (size_t part = 0; part < parts; ++part)
        build.feed(part, text.substr(cuts[part], cuts[part + 1] - cuts[part]));
    QVERIFY(!list.add(build.finishedCounted(list.entries(), nullptr)));
}

} // namespace

Q_DECLARE_METATYPE(Simd::Level)

class TestListBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void equalsTheReferenceOnRandomTexts();
    void equalsTheReferenceOnLongTexts_data();
    void equalsTheReferenceOnLongTexts();
    void blocksRankAsTheTableDoes_data();
    void blocksRankAsTheTableDoes();
    void partsOnThreadsEqualTheReference_data();
    void partsOnThreadsEqualTheReference();
    void partsOfRandomTextsEqualTheBuilder();
    void newWordsInEachPartThenRepeats();
    void countsEqualTheReferenceOnRandomTexts();
    void countPastSixtyFourBitsChangesNothing();
    void slotCountsPassTheirBits_data();
    void slotCountsPassTheirBits();
    void cutsFallAfterNonLetters_data();
    void cutsFallAfterNonLetters();
    void tasksRunOnceAndTheirExceptionsReachTheCaller();
    void growingArrayKeepsWhatWasPut_data();
    void growingArrayKeepsWhatWasPut();
    void bothKeySortsGiveOneOrder_data();
    void bothKeySortsGiveOneOrder();
};

void TestListBuilder::initTestCase()
{
    if (const QString missing = SimdLevels::missing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void TestListBuilder::equalsTheReferenceOnRandomTexts()
{
    QRandomGenerator random(20261222);
    for (int round = 0; round < 4000; ++round) {
        WordEntries list;
        Entries reference;
        for (int n = random.bounded(0, 6); n > 0; --n) {
            const std::string entry = randomEntry(random);
            addWord(list, entry);
            ReferenceBuild::addWord(reference, entry);
        }
        // A few presses in a row, each text fed in two pieces cut at random.
        for (int press = random.bounded(1, 4); press > 0; --press) {
            const std::string text = randomText(random);
            const size_t cut = size_t(random.bounded(int(text.size()) + 1));
            ListBuilder builder;
            builder.feed(std::string_view(text).substr(0, cut));
            builder.feed(std::string_view(text).substr(cut));
            builder.finish(list);
            ReferenceBuild::build(reference, text);
            if (entriesOf(list) != reference) {
                QCOMPARE(printable(entriesOf(list)), printable(reference));
            }
        }
    }
}

void TestListBuilder::equalsTheReferenceOnLongTexts_data()
{
    QTest::addColumn<int>("minLetters");
    QTest::addColumn<int>("maxLetters");
    QTest::addColumn<int>("runLetters"); // one run this long in the middle
    QTest::addColumn<int>("pieceBytes"); // 0: the text whole

    // clang-format off
    QTest::newRow("short words, whole")                      << 1 << 6  << 0      << 0;
    QTest::newRow("words about as long as the key, whole")   << 6 << 10 << 0      << 0;
    QTest::newRow("words about as long as the key, pieces")  << 6 << 10 << 0      << 4099;
    QTest::newRow("long words in odd pieces")                << 8 << 30 << 0      << 65537;
    QTest::newRow("a run longer than the pieces")            << 1 << 12 << 300000 << 100003;
    QTest::newRow("a run longer than the text's chunks")     << 1 << 12 << 300000 << 0;
    // clang-format on
}

void TestListBuilder::equalsTheReferenceOnLongTexts()
{
    QFETCH(int, minLetters);
    QFETCH(int, maxLetters);
    QFETCH(int, runLetters);
    QFETCH(int, pieceBytes);
    QRandomGenerator random(uint(minLetters * 100 + maxLetters));
    const std::string text = longTextWithRun(random, minLetters, maxLetters, runLetters);
    const size_t piece = pieceBytes == 0 ? text.size() : size_t(pieceBytes);

    WordEntries list;
    ListBuilder builder;
    for (size_t at = 0; at < text.size(); at += piece)
        builder.feed(std::string_view(text).substr(at, piece));
    builder.finish(list);
    Entries reference;
    ReferenceBuild::build(reference, text);
    QCOMPARE(printable(entriesOf(list)), printable(reference));
}

void TestListBuilder::blocksRankAsTheTableDoes_data()
{
    QTest::addColumn<Simd::Level>("level");
    // clang-format off
    QTest::newRow("the program's own") << Simd::level();
    QTest::newRow("avx2") << Simd::Level::Avx2;
    // clang-format on
}

// Every byte value at every place of a block, the block at every offset of the one before.
void TestListBuilder::blocksRankAsTheTableDoes()
{
    QFETCH(Simd::Level, level);
    if (!Simd::has(level))
        QSKIP("the processor lacks the instructions");
    constexpr size_t bytes = LetterBlock::bytes;
    std::array<char, 2 * bytes> buffer;
    for (int shift = 0; shift < 256; ++shift) {
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = char(shift + 5 * int(i));
        for (size_t offset = 0; offset < bytes; ++offset) {
            std::array<char, bytes> ranks;
            std::array<char, bytes> plainRanks;
            const char *block = buffer.data() + offset;
            const uint64_t letters = LetterBlock::rankAt(level, block, ranks.data());
            QCOMPARE(letters, LetterBlock::rankPlain(block, plainRanks.data()));
            QCOMPARE(QByteArray(ranks.data(), int(ranks.size())),
                     QByteArray(plainRanks.data(), int(plainRanks.size())));
        }
    }
}

void TestListBuilder::partsOnThreadsEqualTheReference_data()
{
    QTest::addColumn<int>("minLetters");
    QTest::addColumn<int>("maxLetters");
    QTest::addColumn<int>("runLetters"); // one run this long in the middle
    QTest::addColumn<int>("parts");

    // clang-format off
    QTest::newRow("short words, 2 parts")              << 1 << 6  << 0      << 2;
    QTest::newRow("short words, 7 parts")              << 1 << 6  << 0      << 7;
    QTest::newRow("words about as long as the key")    << 6 << 10 << 0      << 7;
    QTest::newRow("long words")                        << 8 << 30 << 0      << 3;
    QTest::newRow("a run across several parts")        << 1 << 12 << 300000 << 7;
    QTest::newRow("parts of a word or two")            << 1 << 3  << 0      << 3000;
    // clang-format on
}

// Parts on threads: the same list as the whole text in order, into a list with entries; and
// counted, on one thread and in the parts, enough words that the tables grow many times,
// what stands beside their slots moving with the keys.
void TestListBuilder::partsOnThreadsEqualTheReference()
{
    QFETCH(int, minLetters);
    QFETCH(int, maxLetters);
    QFETCH(int, runLetters);
    QFETCH(int, parts);
    QRandomGenerator random(uint(minLetters * 100 + maxLetters + parts));
    const std::string text = longTextWithRun(random, minLetters, maxLetters, runLetters);
    WordEntries list;
    Entries reference;
    for (const std::string entry : {"ab",
                                    "\xE0\xE1\xE5"
                                    "a",
                                    "b"}) {
        addWord(list, entry);
        ReferenceBuild::addWord(reference, entry);
    }
    ParallelBuild::buildInParts(list, text, size_t(parts), 4);
    ReferenceBuild::build(reference, text);
    QCOMPARE(printable(entriesOf(list)), printable(reference));

    std::vector<ReferenceBuild::Counted> counted;
    ReferenceBuild::addCountedWord(counted, "ab", 5);
    CountedList onOne = ReferenceBuild::countedList(counted);
    CountedList inParts = onOne;
    buildCounted(onOne, text, 0, text.size() / 3);
    buildCounted(inParts, text, size_t(parts));
    ReferenceBuild::buildCounted(counted, text);
    QCOMPARE(printable(onOne), printable(counted));
    QCOMPARE(printable(inParts), printable(counted));
}

// Short random texts in as many parts as bytes at most, pressed a few times in a row, on
// one thread and on several.
void TestListBuilder::partsOfRandomTextsEqualTheBuilder()
{
    QRandomGenerator random(20261224);
    for (int round = 0; round < 2000; ++round) {
        WordEntries expected;
        WordEntries built;
        for (int n = random.bounded(0, 4); n > 0; --n) {
            const std::string entry = randomEntry(random);
            if (expected.admits(entry)) {
                expected.insert(expected.placeFor(entry), entry);
                built.insert(built.placeFor(entry), entry);
            }
        }
        for (int press = random.bounded(1, 4); press > 0; --press) {
            const std::string text = randomText(random);
            ListBuilder builder;
            builder.feed(text);
            builder.finish(expected);
            const size_t parts = size_t(random.bounded(1, 9));
            ParallelBuild::buildInParts(built, text, parts, size_t(random.bounded(1, 4)));
            if (!std::equal(built.begin(), built.end(), expected.begin(), expected.end())) {
                QCOMPARE(printable(entriesOf(built)), printable(entriesOf(expected)));
            }
        }
    }
}

// Parts whose words are mostly new to the part before, so that a letter's tables are put one
// after another, and later parts that bring those words again, longer words that begin with
// them and words they begin: the list and the counts are those of the whole text in order.
void TestListBuilder::newWordsInEachPartThenRepeats()
{
    QRandomGenerator random(20261226);
    std::vector<std::string> fresh;
    for (int n = 0; n < 6000; ++n) {
        std::string word;
        for (int length = random.bounded(3, 11); length > 0; --length)
            word += letters[random.bounded(int(letters.size()))];
        fresh.push_back(word);
    }
    std::string text;
    for (const std::string &word : fresh) // two parts' worth of new words
        text += word + ' ';
    for (int n = 0; n < 6000; ++n) { // then the same again, longer and shorter
        const std::string &word = fresh[size_t(random.bounded(int(fresh.size())))];
        const int how = random.bounded(3);
        text += (how == 0 ? word : how == 1 ? word + "b" : word.substr(0, word.size() - 1)) + ' ';
    }
    WordEntries list;
    Entries reference;
    addWord(list, fresh[7]);
    ReferenceBuild::addWord(reference, fresh[7]);
    ParallelBuild::buildInParts(list, text, 4, 4);
    ReferenceBuild::build(reference, text);
    QCOMPARE(printable(entriesOf(list)), printable(reference));

    std::vector<ReferenceBuild::Counted> counted;
    ReferenceBuild::addCountedWord(counted, fresh[9], 3);
    CountedList inParts = ReferenceBuild::countedList(counted);
    buildCounted(inParts, text, 4);
    ReferenceBuild::buildCounted(counted, text);
    QCOMPARE(printable(inParts), printable(counted));
}

// Counted lists with counts of their own, a few presses in a row, each on one thread or in
// parts, against the plain counting.
void TestListBuilder::countsEqualTheReferenceOnRandomTexts()
{
    QRandomGenerator random(20261225);
    for (int round = 0; round < 3000; ++round) {
        std::vector<ReferenceBuild::Counted> reference;
        for (int n = random.bounded(0, 5); n > 0; --n)
            ReferenceBuild::addCountedWord(reference, randomEntry(random), random.bounded(0, 9));
        CountedList list = ReferenceBuild::countedList(reference);
        for (int press = random.bounded(1, 4); press > 0; --press) {
            const std::string text = randomText(random);
            const size_t parts = size_t(random.bounded(0, 9));
            buildCounted(list, text, parts, size_t(random.bounded(int(text.size()) + 1)));
            ReferenceBuild::buildCounted(reference, text);
            if (printable(list) != printable(reference)) {
                QCOMPARE(printable(list), printable(reference));
            }
        }
    }
}

void TestListBuilder::countPastSixtyFourBitsChangesNothing()
{
    CountedList list(WordEntries(std::vector<std::string>{"ab", "cd"}),
                     {7, std::numeric_limits<uint64_t>::max() - 1});
    ListBuilder builder(WordTally::Counted);
    builder.feed("zz cd ab CD");
    const std::optional<size_t> passed = list.add(builder.finishedCounted(list.entries(), nullptr));
    QCOMPARE(passed, std::optional<size_t>(1));
    QCOMPARE(printable(list), (QByteArrayList{"ab 7", "cd 18446744073709551614"}));
}

void TestListBuilder::slotCountsPassTheirBits_data()
{
    QTest::addColumn<std::string>("word");
    // clang-format off
    QTest::newRow("a short word") << std::string("ab");
    QTest::newRow("a long word") << std::string("abcabcabcabcab");
    // clang-format on
}

// A count larger than its slot holds, also while the table grows, comes out whole.
void TestListBuilder::slotCountsPassTheirBits()
{
    QFETCH(std::string, word);
    const auto ranks = [](std::string letters) {
        for (char &c : letters)
            c = char(letterRanks()[uint8_t(c)]);
        return letters + std::string(WordKey::length, '\0');
    };
    DistinctWords words(1, DistinctWords::pageSlots, WordTally::Counted);
    const std::string counted = ranks(word);
    const std::string_view countedRanks(counted.data(), word.size());
    const uint64_t many = uint64_t(UINT32_MAX) + 70000;
    words.addCounted(countedRanks, many);
    for (int n = 0; n < 5000; ++n) {
        std::string other = word + "x";
        for (int rest = n; rest > 0; rest /= 3)
            other += "abc"[rest % 3];
        words.addCounted(std::string_view(ranks(other)).substr(0, other.size()));
        words.addCounted(countedRanks);
    }
    words.releaseSlots();
    QCOMPARE(words.countOf(0), many + 5000);
    QCOMPARE(words.countOf(1), uint64_t(1));
}

void TestListBuilder::cutsFallAfterNonLetters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QList<int>>("cuts");

    // clang-format off
    QTest::newRow("even shares")               << QByteArray("aaa bbb ccc ddd") << 2 << QList<int>{0, 8, 15};
    QTest::newRow("share after a non-letter")  << QByteArray("aaa bbb") << 2 << QList<int>{0, 4, 7};
    QTest::newRow("a word over the share")     << QByteArray("a bbbbbbbbb c") << 2 << QList<int>{0, 12, 13};
    QTest::newRow("a word over several")       << QByteArray("a bbbbbbbbbbbbbbbbbb c d") << 4 << QList<int>{0, 21, 21, 21, 24};
    QTest::newRow("no non-letter at all")      << QByteArray("abcdefgh") << 3 << QList<int>{0, 8, 8, 8};
    QTest::newRow("empty text")                << QByteArray() << 3 << QList<int>{0, 0, 0, 0};
    QTest::newRow("Cyrillic letters are letters") << QByteArray("\xE0\xE0\xE0\xE0 \xE1") << 2 << QList<int>{0, 5, 6};
    // clang-format on
}

void TestListBuilder::cutsFallAfterNonLetters()
{
    QFETCH(QByteArray, text);
    QFETCH(int, parts);
    QFETCH(QList<int>, cuts);
    const std::vector<size_t> found = ParallelBuild::cutsOf(
        std::string_view(text.constData(), size_t(text.size())), size_t(parts));
    QCOMPARE(QList<int>(found.begin(), found.end()), cuts);
}

void TestListBuilder::tasksRunOnceAndTheirExceptionsReachTheCaller()
{
    std::vector<std::atomic<int>> runs(1000);
    ParallelFor::run(runs.size(), 7, [&](size_t task) { ++runs[task]; });
    QVERIFY(
        std::all_of(runs.begin(), runs.end(), [](const std::atomic<int> &n) { return n == 1; }));

    std::atomic<int> ran{0};
    bool caught = false;
    try {
        ParallelFor::run(100, 4, [&](size_t task) {
            ++ran;
            if (task == 37)
                throw std::bad_alloc();
        });
    } catch (const std::bad_alloc &) {
        caught = true;
    }
    QVERIFY(caught);
    QCOMPARE(ran.load(), 100); // the others went on
    QVERIFY(ParallelFor::processors() >= 1);
}

void TestListBuilder::growingArrayKeepsWhatWasPut_data()
{
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("pieceSize");

    // clang-format off
    QTest::newRow("one at a time, while it doubles")      << 5000   << 1;
    QTest::newRow("one at a time, past doubling")         << 200000 << 1;
    QTest::newRow("pieces larger than the room")          << 40     << 9000;
    QTest::newRow("pieces of ranks, across the boundary") << 30000  << 11;
    QTest::newRow("nothing")                              << 3      << 0;
    // clang-format on
}

// Grown by appends, doubling and then by a quarter, moved and released, the array holds
// what was put, in order.
void TestListBuilder::growingArrayKeepsWhatWasPut()
{
    QFETCH(int, pieces);
    QFETCH(int, pieceSize);
    GrowingArray<uint32_t> array;
    std::vector<uint32_t> expected;
    std::vector<uint32_t> piece(static_cast<size_t>(pieceSize));
    for (int n = 0; n < pieces; ++n) {
        std::iota(piece.begin(), piece.end(), uint32_t(n) * 7919u);
        if (pieceSize == 1)
            array.push_back(piece[0]);
        else
            array.append(piece.data(), piece.size());
        expected.insert(expected.end(), piece.begin(), piece.end());
    }
    GrowingArray<uint32_t> moved = std::move(array);
    QCOMPARE(moved.size(), expected.size());
    QVERIFY(std::equal(expected.begin(), expected.end(), moved.data()));
    moved.reserve(moved.size() + 3); // no more than asked, and what is there stays
    moved.push_back(1);
    QCOMPARE(moved[moved.size() - 1], 1u);
    QVERIFY(std::equal(expected.begin(), expected.end(), moved.data()));
    moved.release();
    QCOMPARE(moved.size(), size_t(0));
    moved.push_back(2);
    QCOMPARE(moved[0], 2u);
}

// Records as the sorts meet them: the tie orders those whose keys are alike, as the ranks of
// words or the bytes of lines do, and the number of each tells the result's order.
struct KeyedRecord
{
    uint64_t key;
    uint32_t tie;
    uint32_t number;
};

void TestListBuilder::bothKeySortsGiveOneOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("lowestBit");

    // Shapes: 0 random keys, 1 one key for all, 2 keys that differ only below the lowest
    // bit, 3 ranks of six letters in the key as text gives them, 4 keys alike in their
    // highest 40 bits, 5 fifty keys over all.
    // clang-format off
    QTest::newRow("none")                          << 0      << 0 << 0;
    QTest::newRow("one")                           << 1      << 0 << 0;
    QTest::newRow("fewer than a compared run")     << 63     << 0 << 4;
    QTest::newRow("a compared run")                << 64     << 0 << 4;
    QTest::newRow("random keys")                   << 5000   << 0 << 0;
    QTest::newRow("one key for all")               << 3000   << 1 << 4;
    QTest::newRow("alike but below the lowest bit") << 3000  << 2 << 4;
    QTest::newRow("few letters, as in text")       << 20000  << 3 << 4;
    QTest::newRow("a long prefix shared")          << 10000  << 4 << 0;
    QTest::newRow("many repeats")                  << 20000  << 5 << 4;
    QTest::newRow("deep runs")                     << 200000 << 3 << 4;
    // clang-format on
}

// Both sorts give the order of a plain comparison: by the key's bits from the lowest on,
// then by the tie.
void TestListBuilder::bothKeySortsGiveOneOrder()
{
    QFETCH(int, count);
    QFETCH(int, shape);
    QFETCH(int, lowestBit);
    QRandomGenerator random(uint32_t(count * 7 + shape));
    const auto keyOfShape = [&]() -> uint64_t {
        switch (shape) {
        case 1:
            return 0x0123456789abcdefULL;
        case 2:
            return 0x0123456789abcde0ULL | random.bounded(16);
        case 3: {
            uint64_t key = 0;
            const int length = random.bounded(1, 11);
            for (int rank = 0; rank < length; ++rank)
                key |= uint64_t(random.bounded(1, 7)) << (58 - 6 * rank);
            return key;
        }
        case 4:
            return 0xfedcba9876000000ULL | random.bounded(1 << 24);
        case 5:
            return uint64_t(random.bounded(50)) << 40;
        default:
            return random.generate64();
        }
    };
    std::vector<KeyedRecord> records;
    for (int n = 0; n < count; ++n)
        records.push_back(KeyedRecord{keyOfShape(), random.bounded(8u), uint32_t(n)});
    const auto byTie = [](const KeyedRecord &a, const KeyedRecord &b) {
        return a.tie != b.tie ? a.tie < b.tie : a.number < b.number;
    };
    const uint64_t looked = KeySort::bitsBetween(unsigned(lowestBit), 64);
    std::vector<KeyedRecord> expected = records;
    std::sort(expected.begin(), expected.end(), [&](const KeyedRecord &a, const KeyedRecord &b) {
        return (a.key & looked) != (b.key & looked) ? (a.key & looked) < (b.key & looked)
                                                    : byTie(a, b);
    });
    const auto numbers = [](const std::vector<KeyedRecord> &sorted) {
        std::vector<uint32_t> each;
        for (const KeyedRecord &record : sorted)
            each.push_back(record.number);
        return each;
    };
    std::vector<KeyedRecord> copied = records;
    sortByKey(copied, unsigned(lowestBit), byTie);
    QVERIFY(numbers(copied) == numbers(expected));
    std::vector<KeyedRecord> inPlace = records;
    sortByKeyInPlace(inPlace, unsigned(lowestBit), byTie);
    QVERIFY(numbers(inPlace) == numbers(expected));
}

QTEST_GUILESS_MAIN(TestListBuilder)
#include "tst_listbuilder.moc"
