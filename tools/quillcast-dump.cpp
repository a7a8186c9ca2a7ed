// quillcast-dump: prints how the program reads a subtitle file, as JSON lines.
//   quillcast-dump [--charset N] FILE
// First a header {"kind","ok","count","unicode"}, then one object per subtitle slot.
// Exit status: 0 loaded, 1 load failed, 2 wrong usage.

#include "ReaderText.h"
#include "SubtitleDocument.h"
#include "SubtitleLoader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

void appendJsonString(QByteArray &out, const QString &s)
{
    out += '"';
    const QByteArray utf8 = s.toUtf8();
    for (const char ch : utf8) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, and they would
        // fall into the c < 0x20 branch.
        const uchar c = uchar(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

void appendJsonList(QByteArray &out, const QStringList &list)
{
    out += '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        appendJsonString(out, list[i]);
    }
    out += ']';
}

int usage()
{
    std::fputs("usage: quillcast-dump [--charset N] FILE\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int charset = 1;
    QString fileName;
    bool haveFile = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--charset") {
            if (i + 1 >= argc)
                return usage();
            // The charset must be a whole number from 0 to 255; anything else prints the usage.
            const auto value = ParseWholeNumber(QString::fromLatin1(argv[++i]));
            if (!value || *value < 0 || *value > 255)
                return usage();
            charset = *value;
        } else if (arg.startsWith('-') && arg != "-" ) {
            return usage();
        } else if (!haveFile) {
            fileName = QFile::decodeName(arg);
            haveFile = true;
        } else {
            return usage();
        }
    }
    if (!haveFile)
        return usage();

    TSubtitleDocument doc;
    // The kind is judged from the file name and then passed to the loader.
    const quint8 kind = DetectSubtitleKind(fileName);
    LoadReport report;
    const bool ok = LoadSubtitleFile(doc, kind, fileName, charset, &report);

    QByteArray out;
    // The header is written even when loading failed, with the count that the document holds.
    out += "{\"kind\":" + QByteArray::number(kind) + ",\"ok\":" + (ok ? "true" : "false")
        + ",\"count\":" + QByteArray::number(doc.Cnt1) + ",\"unicode\":"
        + (report.unicode ? "true" : "false") + "}\n";
    // One line is written per slot below Cnt1. Subt1 and Prew1 are read at the same index.
    for (int i = 0; i < doc.Cnt1; ++i) {
        const TSub &sub = doc.Subt1[i];
        out += "{\"i\":" + QByteArray::number(i);
        out += ",\"show\":" + QByteArray::number(TimeToMilliseconds(sub.Show));
        out += ",\"hide\":" + QByteArray::number(TimeToMilliseconds(sub.Hide));
        out += ",\"mode\":" + QByteArray::number(sub.Mode);
        out += ",\"stream\":" + QByteArray::number(sub.StreamNo);
        out += ",\"from\":" + QByteArray::number(sub.StreamFrom);
        out += ",\"text\":";
        appendJsonList(out, sub.TextSub);
        out += ",\"orig\":";
        appendJsonList(out, sub.TextOrig);
        out += ",\"preview\":";
        appendJsonString(out, doc.Prew1[i].txt);
        out += "}\n";
    }
    // All output goes out in one write before the exit status is decided, so a failed load still
    // shows what was read.
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    if (!ok) {
        std::fputs("File load error or unsupported file format\n", stderr);
        return 1;
    }
    return 0;
}
