// Writes the finished translations of some contexts of .ts files as rows of C++ string
// literals, for a program that looks its texts up without Qt:
//     text-table OUTPUT CONTEXT,CONTEXT... FILE.ts...
// Each row is {language, context, source, translation}.

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// A string as a C++ literal of its UTF-8 bytes; every byte past ASCII as an octal escape,
// which no digit after it can run into.
QByteArray literal(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += '\\' + QByteArray(1, c);
        else if (byte >= 0x20 && byte < 0x7F)
            out += c;
        else
            out += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
    }
    return out + '"';
}

bool readMessages(const QString &fileName, const QStringList &contexts, QByteArray &rows)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    QString language;
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            if (xml.isEndElement() && xml.name() == u"message" && message.finished &&
                !message.translation.isEmpty() && contexts.contains(context))
                rows += "{" + literal(language) + ", " + literal(context) + ", " +
                        literal(message.source) + ", " + literal(message.translation) + "},\n";
            continue;
        }
        if (xml.name() == u"TS") {
            language = xml.attributes().value(QStringLiteral("language")).toString();
        } else if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            message = Message();
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            message.finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return !xml.hasError();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fputs("usage: text-table OUTPUT CONTEXT,CONTEXT... FILE.ts...\n", stderr);
        return 2;
    }
    const QStringList contexts = QString::fromLocal8Bit(argv[2]).split(u',');
    QByteArray rows = "// Written by text-table from the .ts files; changes go there.\n";
    for (int i = 3; i < argc; ++i) {
        if (!readMessages(QString::fromLocal8Bit(argv[i]), contexts, rows)) {
            std::fprintf(stderr, "text-table: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(rows) != rows.size() || !out.commit()) {
        std::fprintf(stderr, "text-table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
