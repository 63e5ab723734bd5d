#include "Entries.h"
#include "LetterBlock.h"
#include "ListBuilder.h"
#include "ReferenceBuild.h"
#include "WordList.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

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

} // namespace

class TestListBuilder : public QObject
{
    Q_OBJECT

private slots:
    void equalsTheReferenceOnRandomTexts();
    void equalsTheReferenceOnLongTexts_data();
    void equalsTheReferenceOnLongTexts();
    void blocksRankAsTheTableDoes();
};

void TestListBuilder::equalsTheReferenceOnRandomTexts()
{
    QRandomGenerator random(20261222);
    for (int round = 0; round < 4000; ++round) {
        WordList list;
        Entries reference;
        for (int n = random.bounded(0, 6); n > 0; --n) {
            const std::string entry = randomEntry(random);
            list.AddWord(entry);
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
            if (entriesOf(list.entries()) != reference) {
                QCOMPARE(printable(entriesOf(list.entries())), printable(reference));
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
    std::string text = longText(random, minLetters, maxLetters, 200000);
    text.insert(text.size() / 2, std::string(size_t(runLetters), letters[random.bounded(4)]));
    const size_t piece = pieceBytes == 0 ? text.size() : size_t(pieceBytes);

    WordList list;
    ListBuilder builder;
    for (size_t at = 0; at < text.size(); at += piece)
        builder.feed(std::string_view(text).substr(at, piece));
    builder.finish(list);
    Entries reference;
    ReferenceBuild::build(reference, text);
    QCOMPARE(printable(entriesOf(list.entries())), printable(reference));
}

// Every byte value at every place of a block.
void TestListBuilder::blocksRankAsTheTableDoes()
{
    for (int shift = 0; shift < 256; ++shift) {
        std::array<char, LetterBlock::bytes> block;
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = char(shift + 5 * int(i));
        std::array<char, LetterBlock::bytes> ranks;
        std::array<char, LetterBlock::bytes> plainRanks;
        const uint64_t letters = LetterBlock::rank(block.data(), ranks.data());
        QCOMPARE(letters, LetterBlock::rankPlain(block.data(), plainRanks.data()));
        QCOMPARE(QByteArray(ranks.data(), int(ranks.size())),
                 QByteArray(plainRanks.data(), int(plainRanks.size())));
    }
}

QTEST_GUILESS_MAIN(TestListBuilder)
#include "tst_listbuilder.moc"
