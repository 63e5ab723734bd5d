/*
 * Checks the code page's conversions to and from Unicode and UTF-8, the detection of a file's
 * encoding, and the case and sort rules of its bytes. Tables of rows give edge cases with their
 * expected results, while the broader tests compare a fast path with a slower one, such as Qt's
 * own encoder or plainDecode(). Qt Test runs initTestCase() first, and a skip there skips all the
 * other tests. Random texts come from a fixed seed, so a failure comes back on the next run.
 */
#include "ByteCharset.h"
#include "CodePageText.h"
#include "SimdLevels.h"
#include "TextEncoding.h"
#include "Utf8.h"
#include "Utf8BlockDecoder.h"
#include "Utf8Stream.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace std::string_literals;

namespace {

// Zero is left out because fromUnicode() turns the zero character into a question mark, so it
// would not survive a round trip.
std::string everyNonZeroByte()
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

} // namespace

// Lets a test's data column carry the level, which Qt Test keeps as a QVariant.
Q_DECLARE_METATYPE(Simd::Level)

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyNonZeroByteSurvivesTheRoundTrip();
    void bytesMapToDistinctCharacters();
    void knownCharacters_data();
    void knownCharacters();
    void charactersTheCodePageLacks_data();
    void charactersTheCodePageLacks();
    void utf8MatchesQtsEncoding();
    void utf8OfRunningText();
    void utf8TheCodePageLacks_data();
    void utf8TheCodePageLacks();
    void utf8CharacterCount_data();
    void utf8CharacterCount();
    void fileEncoding_data();
    void fileEncoding();
    void everyCharacterThroughAUtf8File();
    void decodingCounts_data();
    void decodingCounts();
    void wholeLength_data();
    void wholeLength();
    void lookInPartsIsTheLookAtTheWhole_data();
    void lookInPartsIsTheLookAtTheWhole();
    void blockDecoderMatchesThePlainDecoder();
    void blockKernelsMatchThePlainDecoder_data();
    void blockKernelsMatchThePlainDecoder();
    void singleByteSetsKeepTheirLetters_data();
    void singleByteSetsKeepTheirLetters();
    void casePairs_data();
    void casePairs();
    void onlyCasePairsShareARank();
    void order_data();
    void order();
    void entriesBeginningWithATextStandTogether();
};

void TestCodePage::initTestCase()
{
    if (const QString missing = SimdLevels::missing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void TestCodePage::everyNonZeroByteSurvivesTheRoundTrip()
{
    const std::string bytes = everyNonZeroByte();
    const QString text = CodePage::toUnicode(bytes);
    // One UTF-16 unit for each byte; a character outside the BMP would take two and make the text
    // longer.
    QCOMPARE(text.size(), 255);
    QCOMPARE(CodePage::fromUnicode(text), bytes);
    // Through UTF-8, as the editor holds it.
    QCOMPARE(CodePage::fromUnicode(QString::fromUtf8(text.toUtf8())), bytes);
}

void TestCodePage::bytesMapToDistinctCharacters()
{
    // A set drops duplicates, so a size of 256 means that no two bytes share a character and the
    // way back has one answer.
    QSet<char16_t> seen;
    for (int b = 0; b < 256; ++b)
        seen.insert(CodePage::toUnicode(static_cast<unsigned char>(b)));
    QCOMPARE(seen.size(), 256);
}

void TestCodePage::knownCharacters_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    // clang-format off
    QTest::newRow("ASCII letter") << 0x41 << 0x41;
    QTest::newRow("euro sign") << 0x88 << 0x20AC;
    // Mapping 0x98 to U+0098 keeps the byte through a round trip, whereas a control such as U+0081
    // has no byte and becomes a question mark.
    QTest::newRow("undefined byte stands for itself") << 0x98 << 0x0098;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("capital Yo") << 0xA8 << 0x0401;
    QTest::newRow("small yo") << 0xB8 << 0x0451;
    QTest::newRow("numero sign") << 0xB9 << 0x2116;
    QTest::newRow("Ukrainian small i") << 0xB3 << 0x0456;
    QTest::newRow("capital A") << 0xC0 << 0x0410;
    QTest::newRow("small ya") << 0xFF << 0x044F;
    // clang-format on
}

void TestCodePage::knownCharacters()
{
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(int(CodePage::toUnicode(static_cast<unsigned char>(byte))), character);
    // The pair is checked in both directions, so a row must name a character that the code page
    // has.
    QCOMPARE(CodePage::fromUnicode(QString(QChar(character))), std::string(1, char(byte)));
}

void TestCodePage::charactersTheCodePageLacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // clang-format off
    QTest::newRow("C1 control other than 0x98") << QString(QChar(0x81)) << QByteArray("?");
    QTest::newRow("CJK ideograph") << QStringLiteral("a\u4E2Db") << QByteArray("a?b");
    QTest::newRow("character outside the BMP is one question mark") << QString::fromUtf8("x\xF0\x9F\x98\x80y") << QByteArray("x?y");
    // A surrogate without its partner still costs exactly one question mark.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    QTest::newRow("zero character") << QString(QChar(0)) << QByteArray("?");
    // Zhe becomes C6 and the euro sign 88, so the replaced letter between them must not disturb
    // its neighbours.
    QTest::newRow("Cyrillic kept, Greek replaced") << QString::fromUtf8("\xD0\x96\xCE\xB1\xE2\x82\xAC") << QByteArray("\xC6?\x88");
    // clang-format on
}

void TestCodePage::charactersTheCodePageLacks()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(CodePage::fromUnicode(text)), bytes);
}

void TestCodePage::utf8MatchesQtsEncoding()
{
    // Every byte in every position of an eight-byte block, so the ASCII shortcut is crossed.
    std::string bytes;
    for (int shift = 0; shift < 8; ++shift)
        bytes += std::string(size_t(shift), 'a') + everyNonZeroByte();
    // The result is first compared with Qt's encoder and then decoded again. The round trip alone
    // would miss a mistake that both directions share.
    const QByteArray utf8 = QByteArray::fromStdString(CodePage::toUtf8(bytes));
    QCOMPARE(utf8, CodePage::toUnicode(bytes).toUtf8());
    QCOMPARE(CodePage::fromUtf8(std::string_view(utf8.data(), size_t(utf8.size()))), bytes);
}

void TestCodePage::utf8OfRunningText()
{
    // Mostly ASCII and Russian letters, which go sixteen bytes at a time, with now and then
    // a byte that needs the long way, at every position of the blocks.
    const std::string russian = "\xC0\xDF\xE0\xEF\xF0\xFF\xA8\xB8\xC1\xEE";
    const std::string others = "\x80\x88\x96\x98\xA0\xAB\xB9\xB2\xBF\x01";
    QRandomGenerator random(1251);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        // The upper bound is exclusive, so lengths run from 1 to 299: texts shorter than a block
        // can come up, as can texts with a tail after the last one.
        const int length = random.bounded(1, 300);
        for (int i = 0; i < length; ++i) {
            // Of the twenty values, 0 to 8 give a Latin letter, 9 to 18 a Russian one and 19 one
            // of the others, so about one byte in twenty breaks the run.
            const int kind = random.bounded(20);
            bytes += kind < 9    ? char('a' + random.bounded(26))
                     : kind < 19 ? russian[size_t(random.bounded(int(russian.size())))]
                                 : others[size_t(random.bounded(int(others.size())))];
        }
        const QByteArray utf8 = QByteArray::fromStdString(CodePage::toUtf8(bytes));
        QCOMPARE(utf8, CodePage::toUnicode(bytes).toUtf8());
        QCOMPARE(CodePage::fromUtf8(std::string_view(utf8.data(), size_t(utf8.size()))), bytes);
    }
}

void TestCodePage::utf8TheCodePageLacks_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("bytes");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    QTest::newRow("Greek alpha") << QByteArray("a\xCE\xB1"
                                               "b")
                                 << QByteArray("a?b");
    QTest::newRow("CJK ideograph") << QByteArray("\xE4\xB8\xAD") << QByteArray("?");
    QTest::newRow("outside the BMP") << QByteArray("x\xF0\x9F\x98\x80y") << QByteArray("x?y");
    QTest::newRow("stray continuation byte") << QByteArray("a\x80"
                                                           "b")
                                             << QByteArray("a?b");
    // A lead byte with nothing after it gives one question mark and does not make the decoder read
    // past the end.
    QTest::newRow("sequence cut at the end") << QByteArray("ab\xD0") << QByteArray("ab?");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // Four letters fill bytes 0 to 7, so alpha takes bytes 8 and 9, in the middle of a
    // sixteen-byte block. The letters after it must still be paired correctly.
    QTest::newRow("Greek amid Russian, in a block")
        << QByteArray(
               "\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xCE\xB1\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96")
        << QByteArray("\xC6\xC6\xC6\xC6?\xC6\xC6\xC6\xC6\xC6");
    QTest::newRow("stray continuation byte in a block")
        << QByteArray("abcdefgh\x80ijklmnopqrstuvwxyz")
        << QByteArray("abcdefgh?ijklmnopqrstuvwxyz");
    // clang-format off
    QTest::newRow("overlong Cyrillic Zhe") << QByteArray("\xE0\x84\x96") << QByteArray("???");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("??");
    QTest::newRow("overlong in four bytes") << QByteArray("\xF0\x80\x81\x81") << QByteArray("????");
    // ED takes no byte above 9F after it, which rules surrogates out, so the sequence breaks at
    // its second byte and each byte is replaced. F4 in the next row likewise takes none above 8F.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???");
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("????");
    // D0 wants a continuation byte and A is none, so D0 alone is replaced and A must not be
    // swallowed with it.
    QTest::newRow("lead cut off by a letter") << QByteArray("\xD0" "A") << QByteArray("?A");
    // E2 82 is a valid beginning of a three-byte sequence, so the two bytes together give one
    // question mark, unlike the overlong forms above, where each byte gives its own.
    QTest::newRow("lead cut off by Zhe") << QByteArray("\xE2\x82\xD0\x96") << QByteArray("?\xC6");
    QTest::newRow("four-byte lead cut off by a space") << QByteArray("\xF0\x9F ") << QByteArray("? ");
    // clang-format on
}

void TestCodePage::utf8TheCodePageLacks()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(
                 CodePage::fromUtf8(std::string_view(utf8.data(), size_t(utf8.size())))),
             bytes);
}

void TestCodePage::utf8CharacterCount_data()
{
    QTest::addColumn<QString>("text");
    const QString cyrillic = QString::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    // clang-format off
    QTest::newRow("nothing") << QString();
    QTest::newRow("ASCII shorter than a word") << QString("seven!!");
    // The text has 17 bytes: two words of eight and one byte left over.
    QTest::newRow("ASCII of two words and a tail") << QString("seventeen letters");
    QTest::newRow("Cyrillic across words") << cyrillic;
    QTest::newRow("three and four bytes") << QString::fromUtf8("€ x 😀 y ✓");
    // The alphabet is 33 letters of two bytes, so the row has 13,204 bytes and 6,604 characters.
    QTest::newRow("longer than one round of sums") << cyrillic.repeated(200) + "tail";
    // clang-format on
}

void TestCodePage::utf8CharacterCount()
{
    QFETCH(QString, text);
    const QByteArray utf8 = text.toUtf8();
    // toUcs4() gives one element for each code point, so an emoji counts once, though it is two
    // units in the QString and four bytes in UTF-8.
    QCOMPARE(Utf8::characterCount(utf8.constData(), size_t(utf8.size())),
             size_t(text.toUcs4().size()));
}

Q_DECLARE_METATYPE(TextEncoding::Kind)

void TestCodePage::fileEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding::Kind>("kind");
    QTest::addColumn<bool>("mark");
    using K = TextEncoding::Kind;
    // clang-format off
    QTest::newRow("the mark") << QByteArray("\xEF\xBB\xBFplain") << K::Utf8 << true;
    QTest::newRow("the mark alone") << QByteArray("\xEF\xBB\xBF") << K::Utf8 << true;
    // The mark decides by itself: E4 EE EC is not valid UTF-8, yet the kind stays Utf8.
    QTest::newRow("the mark before bytes that are not UTF-8") << QByteArray("\xEF\xBB\xBF\xE4\xEE\xEC") << K::Utf8 << true;
    QTest::newRow("Russian in UTF-8, no mark") << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80!") << K::Utf8 << false;
    // ASCII reads the same in both encodings, and the code page is the one chosen.
    QTest::newRow("ASCII only") << QByteArray("Hello, world!\r\n") << K::Windows1251 << false;
    QTest::newRow("nothing") << QByteArray() << K::Windows1251 << false;
    QTest::newRow("Russian in Windows-1251") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!") << K::Windows1251 << false;
    // C2 A8 is also a well-formed UTF-8 pair, and with nothing against it the bytes count as
    // UTF-8. In the next row the malformed E4 EE EC turns the decision round.
    QTest::newRow("Windows-1251 that holds one valid pair") << QByteArray("\xC2\xA8") << K::Utf8 << false;
    QTest::newRow("that pair beside a Russian word") << QByteArray("\xC2\xA8 \xE4\xEE\xEC") << K::Windows1251 << false;
    // One unfinished sequence at the very end is enough to rule UTF-8 out, though the pair before
    // it is valid.
    QTest::newRow("sequence cut at the end") << QByteArray("ok \xD0\x96\xD0") << K::Windows1251 << false;
    QTest::newRow("overlong form") << QByteArray("a\xC0\xAF") << K::Windows1251 << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << K::Windows1251 << false;
    QTest::newRow("emoji") << QByteArray("ok \xF0\x9F\x98\x80") << K::Utf8 << false;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << K::Windows1251 << false;
    // The first bytes that are not ASCII come after a thousand letters, so a look at just the
    // beginning would give the wrong kind.
    QTest::newRow("UTF-8 after long ASCII") << QByteArray(1000, 'a') + "\xD0\x96" << K::Utf8 << false;
    // clang-format on
}

void TestCodePage::fileEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding::Kind, kind);
    QFETCH(bool, mark);
    const TextEncoding encoding =
        TextEncoding::detect(std::string_view(bytes.data(), size_t(bytes.size())));
    QCOMPARE(encoding.kind, kind);
    QCOMPARE(encoding.byteOrderMark, mark);
}

// Every character of the code page goes into a UTF-8 file and comes back as its byte, with
// the mark and without; the file's bytes are the same after the trip.
void TestCodePage::everyCharacterThroughAUtf8File()
{
    const std::string text = everyNonZeroByte();
    for (const bool mark : {false, true}) {
        const TextEncoding encoding{TextEncoding::Kind::Utf8, mark};
        const QByteArray file = QByteArray::fromStdString(encoding.encode(text));
        QCOMPARE(file, (mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) +
                           QString(CodePage::toUnicode(text)).toUtf8());
        const std::string_view bytes(file.data(), size_t(file.size()));
        // Detection must give back both the kind and the mark, as both are needed to write the
        // same file again.
        QVERIFY(TextEncoding::detect(bytes) == encoding);
        // body() gets the file with its mark, and no trace of the mark may be left in the decoded
        // bytes.
        const CodePage::Decoded decoded = CodePage::decodeUtf8(encoding.body(bytes));
        QCOMPARE(decoded.bytes, text);
        QCOMPARE(decoded.malformedBytes, size_t(0));
        QCOMPARE(decoded.unheldCharacters, size_t(0));
        QCOMPARE(QByteArray::fromStdString(encoding.encode(decoded.bytes)), file);
    }
}

void TestCodePage::decodingCounts_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("malformed");
    QTest::addColumn<int>("unheld");
    // clang-format off
    QTest::newRow("all held") << QByteArray("\xD1\x97 \xE2\x82\xAC") << QByteArray("\xBF \x88") << 0 << 0;
    // Well-formed characters that the code page lacks count once each, whatever their length: two,
    // three and four bytes make 3 unheld and 0 malformed.
    QTest::newRow("g with breve, CJK, emoji") << QByteArray("\xC4\x9F\xE4\xB8\xAD\xF0\x9F\x98\x80") << QByteArray("???") << 0 << 3;
    // E4, EE and EC are all lead bytes, and none has a continuation byte after it, so each counts
    // as malformed by itself.
    QTest::newRow("bytes that are not UTF-8") << QByteArray("a\xE4\xEE\xEC b") << QByteArray("a??? b") << 3 << 0;
    QTest::newRow("an overlong form counts each byte") << QByteArray("\xC0\xAF") << QByteArray("??") << 2 << 0;
    // clang-format on
}

void TestCodePage::decodingCounts()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, bytes);
    QFETCH(int, malformed);
    QFETCH(int, unheld);
    const CodePage::Decoded decoded =
        CodePage::decodeUtf8(std::string_view(utf8.data(), size_t(utf8.size())));
    QCOMPARE(decoded.bytes, bytes.toStdString());
    QCOMPARE(decoded.malformedBytes, size_t(malformed));
    QCOMPARE(decoded.unheldCharacters, size_t(unheld));
}

// The expected number is the length of the text without a sequence that is cut off at its end.
void TestCodePage::wholeLength_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<int>("whole");
    // clang-format off
    QTest::newRow("ASCII") << QByteArray("abc") << 3;
    QTest::newRow("a whole pair") << QByteArray("a\xD0\x96") << 3;
    QTest::newRow("a pair cut") << QByteArray("a\xD0") << 1;
    QTest::newRow("three bytes, two there") << QByteArray("a\xE2\x82") << 1;
    // The fourth byte is still to come, so all three bytes of the sequence are left out and just
    // the a remains.
    QTest::newRow("four bytes, three there") << QByteArray("a\xF0\x9F\x98") << 1;
    QTest::newRow("four bytes, all there") << QByteArray("a\xF0\x9F\x98\x80") << 5;
    // No later byte could complete a stray continuation, so it counts as whole and is not held
    // back.
    QTest::newRow("a stray continuation") << QByteArray("a\x80") << 2;
    QTest::newRow("nothing") << QByteArray() << 0;
    // clang-format on
}

void TestCodePage::wholeLength()
{
    QFETCH(QByteArray, utf8);
    QFETCH(int, whole);
    QCOMPARE(Utf8::wholeLength(utf8.data(), size_t(utf8.size())), size_t(whole));
}

void TestCodePage::lookInPartsIsTheLookAtTheWhole_data()
{
    QTest::addColumn<QByteArrayList>("parts");
    QTest::addColumn<bool>("looksLikeUtf8");
    // clang-format off
    QTest::newRow("cut inside a sequence")                << QByteArrayList{"\xD0", "\xBC!"}                      << true;
    // EF BB and BF belong to one sequence, so joining has to carry the unfinished sequence across
    // a part that has no bytes.
    QTest::newRow("an empty part inside a sequence")      << QByteArrayList{"\xEF\xBB\xA8\xEF\xBB", "", "\xBF"} << true;
    // One four-byte sequence is spread over all the parts, and the middle ones hold neither its
    // beginning nor its end.
    QTest::newRow("parts of one byte of a sequence")      << QByteArrayList{"a\xF0", "\x9F", "", "\x98", "\x80"} << true;
    // An empty last part completes nothing, so the D0 before it stays cut and the whole is not
    // UTF-8.
    QTest::newRow("a sequence cut short by an empty end") << QByteArrayList{"\xD0\xBC\xD0", ""}             << false;
    // A part from inside a file cannot tell by itself whether its leading 80 belongs to a
    // sequence. Joined to "ab", which leaves none open, it does not.
    QTest::newRow("a byte that continues nothing")        << QByteArrayList{"ab", "", "\x80"}                  << false;
    QTest::newRow("the mark in two parts")                << QByteArrayList{"\xEF\xBB", "\xBF"}                << true;
    // clang-format on
}

// A file looked at in parts, as vorbalin-list cuts it for its threads, looks as it does whole:
// parts may be empty, or hold a few bytes of a sequence, where a long word made them so.
void TestCodePage::lookInPartsIsTheLookAtTheWhole()
{
    QFETCH(QByteArrayList, parts);
    QFETCH(bool, looksLikeUtf8);
    Utf8Stream whole;
    // The parts run together give the reference, which is checked against the row before the
    // joined look is.
    whole.look(parts.join().toStdString());
    QCOMPARE(whole.looksLikeUtf8(), looksLikeUtf8);
    Utf8Stream joined;
    for (qsizetype part = 0; part < parts.size(); ++part) {
        // A later part may open with the rest of a sequence begun before it, so each stream is
        // told where it starts.
        Utf8Stream stream(part == 0 ? Utf8Stream::Start::OfFile : Utf8Stream::Start::InsideFile);
        stream.look(parts[part].toStdString());
        // Parts are joined from left to right, because what a part's first bytes mean depends on
        // what the bytes before it left open. The first part is copied, not joined, as it has
        // nothing before it.
        if (part == 0)
            joined = stream;
        else
            joined.join(stream);
    }
    QCOMPARE(joined.looksLikeUtf8(), looksLikeUtf8);
}

// The plain decoder, a character at a time, as the block decoder must decode.
QByteArray plainDecode(const QByteArray &utf8)
{
    QByteArray bytes;
    const char *in = utf8.constData();
    const char *const end = in + utf8.size();
    while (in < end) {
        // A malformed piece must have a length of at least 1 as well, or the loop would not end.
        // Whatever that length is, the piece gives one question mark.
        const Utf8::Sequence sequence = Utf8::next(in, end);
        in += sequence.length;
        // A well-formed character that the code page lacks also ends as a question mark, but
        // through fromUnicode().
        if (!sequence.wellFormed)
            bytes += '?';
        else
            bytes += QByteArray::fromStdString(
                CodePage::fromUnicode(QString::fromUcs4(&sequence.code, 1)));
    }
    return bytes;
}

// Every byte at every place of three blocks of the widest kernel, amid Russian and ASCII,
// second bytes of letters in the first place of a block included.
void TestCodePage::blockDecoderMatchesThePlainDecoder()
{
    const QByteArray russian =
        QString::fromUtf8(
            "\xD0\x96\xD1\x91 \xD0\x81\xD0\xB0\xD1\x8F \xD0\x90\xD0\xAF\xD0\xBF\xD1\x80, ok. ")
            .toUtf8();
    // Shift 1 drops the D0 of the first Zhe, so the text opens with the stray byte 96 and the
    // other bytes all stand one place earlier.
    for (int shift = 0; shift < 2; ++shift) {
        const QByteArray text = russian.repeated(8).mid(shift);
        // The sample is 26 bytes long and repeated eight times, so even the last place, 95, has
        // more than a hundred bytes after it.
        for (int place = 0; place < 96; ++place) {
            for (int byte = 1; byte < 256; ++byte) {
                QByteArray utf8 = text;
                utf8[place] = char(byte);
                const QByteArray decoded = QByteArray::fromStdString(
                    CodePage::fromUtf8(std::string_view(utf8.constData(), size_t(utf8.size()))));
                // There are 2 * 96 * 255 = 48,960 combinations in this one test function, so the
                // message names the byte, the place and the shift that failed.
                if (decoded != plainDecode(utf8))
                    QFAIL(qPrintable(QStringLiteral("byte %1 at %2, shifted by %3")
                                         .arg(byte, 0, 16)
                                         .arg(place)
                                         .arg(shift)));
            }
        }
    }
}

void TestCodePage::blockKernelsMatchThePlainDecoder_data()
{
    QTest::addColumn<Simd::Level>("level");
    // clang-format off
    QTest::newRow("avx2") << Simd::Level::Avx2;
    QTest::newRow("ssse3") << Simd::Level::Ssse3;
    // clang-format on
}

// Each kernel alone, whatever the program's level, from every offset of a block of the
// widest: it stops at a character's end, with what the plain decoder gives for the bytes
// it took, and takes the bulk of a text it can decode.
void TestCodePage::blockKernelsMatchThePlainDecoder()
{
    QFETCH(Simd::Level, level);
    // Running a kernel on a processor without its instructions would end the whole program, so the
    // row is skipped before decodeAt() is called.
    if (!Simd::has(level))
        QSKIP("the processor lacks the instructions");
    const QByteArray russian =
        QString::fromUtf8(
            "\xD0\x96\xD1\x91 \xD0\x81\xD0\xB0\xD1\x8F \xD0\x90\xD0\xAF\xD0\xBF\xD1\x80, ok. ")
            .toUtf8()
            .repeated(12);
    constexpr int widest = 33; // a block of thirty-two and the byte after it
    for (int offset = 0; offset <= widest; ++offset) {
        // The second tail begins with a well-formed letter that the code page lacks, so a kernel
        // meets a text of convertible characters and one that ends with something else.
        for (const QByteArray &tail : {QByteArray(), QByteArray("\xC4\x9F end")}) {
            const QByteArray utf8 = russian.mid(offset) + tail;
            const char *in = utf8.constData();
            const char *const end = in + utf8.size();
            // No byte of UTF-8 gives more than one byte of the code page, so the size of the text
            // bounds the result.
            QByteArray out(utf8.size(), '\0');
            char *to = out.data();
            // The call moves in and to forward: what lies before in was taken, and what lies
            // before to was written.
            Utf8BlockDecoder::decodeAt(level, in, end, to);
            const QByteArray taken = utf8.left(in - utf8.constData());
            QCOMPARE(QByteArray(out.constData(), to - out.constData()), plainDecode(taken));
            // A whole length equal to the size means that the kernel did not stop between the
            // bytes of a character, so another decoder can go on from there.
            QCOMPARE(Utf8::wholeLength(taken.constData(), size_t(taken.size())),
                     size_t(taken.size()));
            // Continuation bytes have the form 10xxxxxx. An offset such as 1 cuts a letter in two,
            // and a kernel may then stop at the very first byte, so the amount taken is checked
            // just for texts that begin with a character.
            const bool startsACharacter = (uchar(utf8[0]) & 0xC0) != 0x80;
            // At offset 0 the sample has 312 bytes, of which at least 312 - 66 = 246 must be
            // taken. Without this a kernel that took nothing would pass the checks above.
            if (startsACharacter)
                QVERIFY2(taken.size() >= russian.size() - offset - 2 * widest,
                         qPrintable(QString::number(taken.size())));
        }
    }
}

void TestCodePage::singleByteSetsKeepTheirLetters_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"koi8-r", "koi8-u", "cp866", "iso-8859-5", "maccyrillic"})
        QTest::newRow(name) << name;
}

// iconv's tables of a Cyrillic set: every Russian letter of the code page goes there and
// back, and every byte of the set that the code page has comes back as itself.
void TestCodePage::singleByteSetsKeepTheirLetters()
{
    QFETCH(QString, name);
    const auto made = ByteCharset::named(name.toStdString());
    // The variant may hold something else when no charset was made, and std::get would then throw.
    QVERIFY(std::holds_alternative<ByteCharset>(made));
    const ByteCharset &charset = std::get<ByteCharset>(made);
    // Yo lies outside the run C0 to FF and is added by hand, which makes 66 letters.
    std::string letters = "\xA8\xB8";
    for (int byte = 0xC0; byte <= 0xFF; ++byte)
        letters += char(byte);
    QCOMPARE(charset.decoded(charset.encoded(letters)), letters);
    QVERIFY(charset.encoded(letters).find('?') == std::string::npos);
    // This direction starts from the other set's bytes. A byte whose character the code page lacks
    // decodes to a question mark and is passed over, as is the question mark itself.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, char(byte));
        if (charset.decoded(one) != "?")
            QCOMPARE(charset.encoded(charset.decoded(one)), one);
    }
}

void TestCodePage::casePairs_data()
{
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("count");
    // clang-format off
    QTest::newRow("Latin A..Z") << 0x41 << 0x61 << 26;
    // The last pair of this run is C0 + 31 = DF with E0 + 31 = FF.
    QTest::newRow("Russian A..Ya") << 0xC0 << 0xE0 << 32;
    // clang-format on
    const std::pair<const char *, std::pair<int, int>> singles[] = {
        {"Yo", {0xA8, 0xB8}},   {"Dje", {0x80, 0x90}},         {"Gje", {0x81, 0x83}},
        {"Lje", {0x8A, 0x9A}},  {"Nje", {0x8C, 0x9C}},         {"Kje", {0x8D, 0x9D}},
        {"Tshe", {0x8E, 0x9E}}, {"Dzhe", {0x8F, 0x9F}},        {"short U", {0xA1, 0xA2}},
        {"Je", {0xA3, 0xBC}},   {"Ghe up", {0xA5, 0xB4}},      {"Ukrainian Ie", {0xAA, 0xBA}},
        {"Dze", {0xBD, 0xBE}},  {"Ukrainian I", {0xB2, 0xB3}}, {"Yi", {0xAF, 0xBF}},
    };
    // These pairs lie at varying distances, 16 for A8 and B8 but 1 for B2 and B3, so no single
    // offset covers them and each has a row of its own.
    for (const auto &[name, pair] : singles)
        QTest::newRow(name) << pair.first << pair.second << 1;
}

void TestCodePage::casePairs()
{
    QFETCH(int, upper);
    QFETCH(int, lower);
    QFETCH(int, count);
    for (int i = 0; i < count; ++i) {
        const auto u = static_cast<unsigned char>(upper + i);
        const auto l = static_cast<unsigned char>(lower + i);
        QCOMPARE(CodePage::toLower(u), l);
        QCOMPARE(CodePage::toUpper(l), u);
        // A small letter must stay as it is, or lowercasing a text twice would give something else
        // than doing it once.
        QCOMPARE(CodePage::toLower(l), l);
        QCOMPARE(CodePage::rank(u), CodePage::rank(l));
        // Equal ranks are not the whole promise: compare() must also find no difference between
        // the two as texts.
        QCOMPARE(CodePage::compare(std::string(1, char(u)), std::string(1, char(l))), 0);
    }
}

void TestCodePage::onlyCasePairsShareARank()
{
    int changed = 0;
    for (int a = 1; a < 256; ++a) {
        const auto x = static_cast<unsigned char>(a);
        // The comparison adds 1 for each byte that lowercasing changes, so changed ends as the
        // number of capitals.
        changed += CodePage::toLower(x) != x;
        for (int b = a + 1; b < 256; ++b) {
            const auto y = static_cast<unsigned char>(b);
            // Two different bytes with the same small form are a case pair. The check works both
            // ways: a pair must share its rank, and bytes that are no pair must not.
            const bool pair = CodePage::toLower(x) == CodePage::toLower(y);
            QVERIFY2((CodePage::rank(x) == CodePage::rank(y)) == pair,
                     qPrintable(QString::asprintf("bytes %02X and %02X", a, b)));
        }
    }
    // These are the 26 Latin, 32 Russian and 15 single pairs of casePairs_data(), 73 in all. A
    // pair known to toLower() but missing from those rows would show here.
    QCOMPARE(changed, 26 + 32 + 15);
    QVERIFY(CodePage::rank(0xE5) != CodePage::rank(0xB8)); // е and ё are two letters
    // The loops above start at 1, so the rank of the zero byte is checked separately.
    QCOMPARE(CodePage::rank(0), 0);
}

void TestCodePage::order_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // clang-format off
    QTest::newRow("space before digit") << QByteArray(" ") << QByteArray("0");
    QTest::newRow("digit before letter") << QByteArray("9") << QByteArray("a");
    QTest::newRow("punctuation before letter") << QByteArray("-") << QByteArray("a");
    // By value 93 stands after all the ASCII letters, so plain byte order would fail here; the
    // rank has to put the quote among the punctuation.
    QTest::newRow("typographic quote before letter") << QByteArray("\x93") << QByteArray("a");
    QTest::newRow("Latin before Cyrillic") << QByteArray("z") << QByteArray("\xE0");
    QTest::newRow("capital Latin before Cyrillic") << QByteArray("Z") << QByteArray("\xC0");
    // By value B is 42 and a is 61, so byte order would put B first.
    QTest::newRow("case ignored: a before B") << QByteArray("a") << QByteArray("B");
    // Yo is B8, below both E5 and E6 by value, yet it has to sort between them, as this row and
    // the next one ask.
    QTest::newRow("ye before yo") << QByteArray("\xE5") << QByteArray("\xB8");
    QTest::newRow("yo before zhe") << QByteArray("\xB8") << QByteArray("\xE6");
    // The first letters settle the order, ye before yo, so neither the capital nor the greater
    // length of the first text matters.
    QTest::newRow("capital Yo after ye") << QByteArray("\xE5\xE6") << QByteArray("\xA8");
    // FF is the highest byte value, yet it must come before B3, so the other Cyrillic letters rank
    // after the whole Russian alphabet.
    QTest::newRow("Russian before the other Cyrillic") << QByteArray("\xFF") << QByteArray("\xB3");
    QTest::newRow("prefix before longer") << QByteArray("ab") << QByteArray("abc");
    // The first four letters agree; then a space meets b, and the space ranks lower.
    QTest::newRow("space inside sorts early") << QByteArray("good day") << QByteArray("goodbye");
    // clang-format on
}

void TestCodePage::order()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QVERIFY(CodePage::compare(before.toStdString(), after.toStdString()) < 0);
    // Sorting relies on compare() changing its sign when its arguments are swapped, so the reverse
    // is checked too.
    QVERIFY(CodePage::compare(after.toStdString(), before.toStdString()) > 0);
}

// In sorted entries, those that begin with a given text must form one unbroken run, or a lookup
// that goes to the first of them and reads on would miss some. The test sorts random entries, then
// takes each prefix of each entry, marks the entries beginning with it and looks for a gap in the
// marks.
void TestCodePage::entriesBeginningWithATextStandTogether()
{
    // Few letters with their capitals and a separator, so that prefixes meet often.
    const std::string alphabet = "aAbB\xE5\xC5\xB8\xA8 -"s;
    QRandomGenerator random(1251);
    std::vector<std::string> entries;
    for (int i = 0; i < 400; ++i) {
        std::string entry;
        // Lengths run from 1 to 5, as the upper bound is exclusive.
        const int length = random.bounded(1, 6);
        for (int j = 0; j < length; ++j)
            entry += alphabet[random.bounded(int(alphabet.size()))];
        entries.push_back(entry);
    }
    // Entries that differ only in case compare as equal, and std::sort leaves their order open;
    // the run must be unbroken whichever way they fall.
    std::sort(entries.begin(), entries.end(), [](const std::string &a, const std::string &b) {
        return CodePage::compare(a, b) < 0;
    });
    for (const std::string &text : entries) {
        // The prefixes are taken from the entries themselves, so at least one entry begins with
        // each of them.
        for (size_t length = 1; length <= text.size(); ++length) {
            const std::string prefix = text.substr(0, length);
            std::vector<bool> begins;
            for (const std::string &entry : entries)
                begins.push_back(CodePage::startsWith(entry, prefix));
            // first is where the run starts and afterRun the place just past it. Marks such as 0 1
            // 1 0 1 fail, because another true follows the run. When the run reaches the last
            // entry, afterRun is the end and the final search has nothing to look through.
            const auto first = std::find(begins.begin(), begins.end(), true);
            const auto afterRun = std::find(first, begins.end(), false);
            QVERIFY2(std::find(afterRun, begins.end(), true) == begins.end(), prefix.c_str());
        }
    }
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
