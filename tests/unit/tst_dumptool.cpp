// quillcast-dump: its exact output for a fixture and its exit codes.

#include <QtTest>

namespace {

// Stays at -1, with both streams empty, when the tool does not finish or does not exit normally,
// so such a run fails every exit-code check below (0, 1 or 2).
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the built quillcast-dump with the given arguments and waits at most 60000 ms. A timeout or
// crash returns the default Run rather than a partial one.
Run dump(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QC_BINARY_DIR "/quillcast-dump"), args);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    // Output is read only after the process has finished, so both streams hold everything the tool
    // wrote.
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// QC_FIXTURES_DIR "/" is joined at compile time, so a name such as "crlf.srt" becomes a full path
// under the fixtures directory.
QString fixture(const char *name) { return QStringLiteral(QC_FIXTURES_DIR "/") + QLatin1String(name); }

} // namespace

class TestDumpTool : public QObject {
    Q_OBJECT
private slots:
    void output_data();
    void output();
    void failedLoad();
    void usage_data();
    void usage();
};

void TestDumpTool::output_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("expected");
    // The last two subtitles are plain ASCII, so both character-set rows expect the same lines for
    // them. Slot 1 is a mode-0 entry whose text is one space and whose preview is empty.
    const QByteArray tail =
        "{\"i\":1,\"show\":2000,\"hide\":3000,\"mode\":0,\"stream\":1,\"from\":0,\"text\":[\" \"],\"orig\":[\" \"],"
        "\"preview\":\"\"}\n"
        "{\"i\":2,\"show\":5000,\"hide\":6000,\"mode\":1,\"stream\":1,\"from\":0,\"text\":[\"Last\"],"
        "\"orig\":[\"Last\"],\"preview\":\"Last\"}\n";
    // The expected output is a header line followed by one line per subtitle. Quotes, tabs and
    // backslashes are escaped. The preview joins text lines with \r\n and drops the <b> tags.
    QTest::newRow("default character set")
        << QStringList{fixture("dump-sample.srt")}
        << QByteArray("{\"kind\":1,\"ok\":true,\"count\":3,\"unicode\":false}\n"
                      "{\"i\":0,\"show\":1000,\"hide\":2000,\"mode\":1,\"stream\":1,\"from\":0,"
                      "\"text\":[\"Say \\\"hi\\\"\\tto C:\\\\dir\",\"<b>D\xC3\xA9j\xC3\xA0</b> vu\"],"
                      "\"orig\":[\"Say \\\"hi\\\"\\tto C:\\\\dir\",\"<b>D\xC3\xA9j\xC3\xA0</b> vu\"],"
                      "\"preview\":\"Say \\\"hi\\\"\\tto C:\\\\dir\\r\\nD\xC3\xA9j\xC3\xA0 vu\"}\n")
               + tail;
    // With --charset 204 only the non-ASCII bytes differ: "text" and "preview" show them re-read
    // under that character set, while "orig" keeps the default reading.
    QTest::newRow("Russian character set")
        << QStringList{"--charset", "204", fixture("dump-sample.srt")}
        << QByteArray("{\"kind\":1,\"ok\":true,\"count\":3,\"unicode\":false}\n"
                      "{\"i\":0,\"show\":1000,\"hide\":2000,\"mode\":1,\"stream\":1,\"from\":0,"
                      "\"text\":[\"Say \\\"hi\\\"\\tto C:\\\\dir\",\"<b>D\xD0\xB9j\xD0\xB0</b> vu\"],"
                      "\"orig\":[\"Say \\\"hi\\\"\\tto C:\\\\dir\",\"<b>D\xC3\xA9j\xC3\xA0</b> vu\"],"
                      "\"preview\":\"Say \\\"hi\\\"\\tto C:\\\\dir\\r\\nD\xD0\xB9j\xD0\xB0 vu\"}\n")
               + tail;
    // A MicroDVD file reports kind 2 and mode 2. Its preview turns "|" into a line break and drops
    // "{y:i}", while "text" keeps both as written.
    QTest::newRow("MicroDVD file")
        << QStringList{"--charset", "0", fixture("microdvd.sub")}
        << QByteArray("{\"kind\":2,\"ok\":true,\"count\":2,\"unicode\":false}\n"
                      "{\"i\":0,\"show\":1001,\"hide\":2002,\"mode\":2,\"stream\":1,\"from\":0,"
                      "\"text\":[\"Hello|<i>there</i>\"],\"orig\":[\"Hello|<i>there</i>\"],"
                      "\"preview\":\"Hello\\r\\n<i>there</i>\"}\n"
                      "{\"i\":1,\"show\":3003,\"hide\":4004,\"mode\":2,\"stream\":1,\"from\":0,"
                      "\"text\":[\"{y:i}Second\"],\"orig\":[\"{y:i}Second\"],\"preview\":\"Second\"}\n");
}

void TestDumpTool::output()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, expected);
    const Run r = dump(args);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
    QVERIFY(r.err.isEmpty());
    // Every line must also parse as JSON on its own. The final newline leaves an empty piece after
    // split, which is skipped.
    for (const QByteArray &line : r.out.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        QJsonDocument::fromJson(line, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }
}

void TestDumpTool::failedLoad()
{
    // An empty file, an MPEG pack file and a missing file all exit with 1, print a header with
    // count 0, and print the same message on stderr.
    for (const char *name : {"empty.srt", "mpeg-pack.sub", "no-such-file.srt"}) {
        const Run r = dump({fixture(name)});
        QCOMPARE(r.exitCode, 1);
        // Compares the header up to its first comma. Only "mpeg-pack.sub", the one name starting
        // with 'm', expects kind 0. The empty and missing .srt files both still report kind 1.
        QCOMPARE(r.out.left(r.out.indexOf(',')), QByteArray(name[0] == 'm' ? "{\"kind\":0" : "{\"kind\":1"));
        QVERIFY(r.out.endsWith(",\"ok\":false,\"count\":0,\"unicode\":false}\n"));
        QCOMPARE(r.err, QByteArray("File load error or unsupported file format\n"));
    }
    // The header tells whether the text was read as Unicode.
    const Run unicode = dump({fixture("utf16le-nobom.srt")});
    // A UTF-16 LE file without a mark loads successfully and sets "unicode" to true in the header.
    QCOMPARE(unicode.exitCode, 0);
    QVERIFY(unicode.out.startsWith("{\"kind\":1,\"ok\":true,\"count\":2,\"unicode\":true}\n"));
}

void TestDumpTool::usage_data()
{
    QTest::addColumn<QStringList>("args");
    // Each row is a malformed command line. The tool must exit with 2 and print usage, whether an
    // option is unknown, the value after --charset is missing, not a number or 256, or more or
    // fewer than one file is given.
    QTest::newRow("no file") << QStringList{};
    QTest::newRow("charset without value") << QStringList{fixture("crlf.srt"), "--charset"};
    QTest::newRow("charset not a number") << QStringList{"--charset", "x", fixture("crlf.srt")};
    QTest::newRow("charset out of range") << QStringList{"--charset", "256", fixture("crlf.srt")};
    QTest::newRow("unknown option") << QStringList{"--verbose", fixture("crlf.srt")};
    QTest::newRow("two files") << QStringList{fixture("crlf.srt"), fixture("lf-only.srt")};
}

void TestDumpTool::usage()
{
    QFETCH(QStringList, args);
    const Run r = dump(args);
    QCOMPARE(r.exitCode, 2);
    // A usage error writes nothing to stdout, so no partial JSON header appears.
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.startsWith("usage: quillcast-dump"));
}

QTEST_GUILESS_MAIN(TestDumpTool)
#include "tst_dumptool.moc"
