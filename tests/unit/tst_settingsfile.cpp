#include "IniFile.h"
#include "IniTestFiles.h"
#include "SettingsLocation.h"
#include "WithoutAccessOverride.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// The settings file on disk: where it lives, how it is replaced, and what a failure leaves.

namespace {

// Owner, group and others; Qt's "user" flags repeat the owner's for the current user.
constexpr QFileDevice::Permissions kModeBits = QFileDevice::Permissions(0x7077);

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_fileNumber = 0;

    QString newPath() { return m_dir.filePath(QStringLiteral("s%1.ini").arg(++m_fileNumber)); }

    QString fileWith(const QByteArray &bytes)
    {
        const QString path = newPath();
        writeBytes(path, bytes);
        return path;
    }

private slots:
    void missingFileReadsDefaultsAndIsCreatedPrivate();
    void saveReplacesTheFileAndKeepsItsPermissions_data();
    void saveReplacesTheFileAndKeepsItsPermissions();
    void saveWithoutChangesLeavesTheFileAlone();
    void failedSaveLeavesTheOldFile_data();
    void failedSaveLeavesTheOldFile();
    void unreadableFileIsNotReplaced();
    void settingsLocation_data();
    void settingsLocation();
};

void TestSettingsFile::missingFileReadsDefaultsAndIsCreatedPrivate()
{
    const QString path = newPath();
    IniFile ini(path, QStringLiteral("."));
    QCOMPARE(ini.readInteger(QStringLiteral("OSD"), QStringLiteral("Size"), 24), 24);
    QVERIFY(ini.save());  // nothing to store yet
    QVERIFY(!QFile::exists(path));
    QVERIFY(ini.writeInteger(QStringLiteral("OSD"), QStringLiteral("Size"), 30));
    QVERIFY(ini.save());
    QCOMPARE(readBytes(path), QByteArray("[OSD]\nSize=30\n"));
    QCOMPARE(QFile::permissions(path) & kModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestSettingsFile::saveReplacesTheFileAndKeepsItsPermissions_data()
{
    QTest::addColumn<int>("permissions");

    QTest::newRow("owner only") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTest::newRow("group reads") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    QTest::newRow("all read")
        << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

void TestSettingsFile::saveReplacesTheFileAndKeepsItsPermissions()
{
    QFETCH(int, permissions);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuillcastLite.ini"));
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    writeBytes(path, kSample);
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(permissions)));
    // A second name for the old file shows whether it was written in place.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    IniFile ini(path, QStringLiteral("."));
    QVERIFY(ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Left"), 1));
    QVERIFY(ini.save());
    QVERIFY(ini.errorString().isEmpty());

    QCOMPARE(readBytes(link), kSample);
    QVERIFY(readBytes(path).contains("\nLeft=1\n"));
    QCOMPARE(int(QFile::permissions(path) & kModeBits), permissions);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left
}

void TestSettingsFile::saveWithoutChangesLeavesTheFileAlone()
{
    const QString path = fileWith(kSample);
    IniFile ini(path, QStringLiteral("."));
    QVERIFY(ini.writeString(QStringLiteral("Other"), QStringLiteral("Keep"), QStringLiteral("this")));
    writeBytes(path, "[Changed]\nmeanwhile=1\n");
    QVERIFY(ini.save());
    QCOMPARE(readBytes(path), QByteArray("[Changed]\nmeanwhile=1\n"));
}

void TestSettingsFile::failedSaveLeavesTheOldFile_data()
{
    QTest::addColumn<bool>("readOnlyFolder");  // else: the disk fills up while writing

    QTest::newRow("read-only folder") << true;
    QTest::newRow("no room") << false;
}

void TestSettingsFile::failedSaveLeavesTheOldFile()
{
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuillcastLite.ini"));
    writeBytes(path, kSample);
    IniFile ini(path, QStringLiteral("."));
    QVERIFY(ini.writeString(QStringLiteral("File1"), QStringLiteral("Name"), QString(8192, u'n')));

    bool saved = true;
    if (readOnlyFolder) {
        const auto writable = QFile::permissions(dir.path());
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            const WithoutAccessOverride asUser;
            QFile probe(dir.filePath(QStringLiteral("probe")));
            const bool stillWritable = probe.open(QIODevice::WriteOnly);
            if (!stillWritable)
                saved = ini.save();
            probe.remove();
        }
        QFile::setPermissions(dir.path(), writable);
        if (saved)
            QSKIP("this user can write into a read-only folder");
    } else {
        // The size limit stands in for a full disk: the write fails partway, as root too.
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        saved = ini.save();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    QVERIFY(!saved);
    QCOMPARE(ini.errorString(), QStringLiteral("Unable to write to ") + path);
    QCOMPARE(readBytes(path), kSample);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QuillcastLite.ini")});
    // The changes are still held, so a later save can succeed.
    QVERIFY(ini.save());
    QVERIFY(readBytes(path).contains(QByteArray(8192, 'n')));
}

void TestSettingsFile::unreadableFileIsNotReplaced()
{
    const QString path = fileWith(kSample);
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    bool saved = true;
    {
        const WithoutAccessOverride asUser;
        IniFile ini(path, QStringLiteral("."));
        if (ini.readInteger(QStringLiteral("Position"), QStringLiteral("Top"), -1) == 200)
            QSKIP("this user can read a file without read permission");
        QVERIFY(ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Left"), 5));
        saved = ini.save();
    }
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(!saved);
    QCOMPARE(readBytes(path), kSample);
}

void TestSettingsFile::settingsLocation_data()
{
    QTest::addColumn<QString>("programDir");  // relative to a fresh folder; "-" for none
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("besideProgram");

    QTest::newRow("writable program folder") << "bin" << false << true;
    QTest::newRow("read-only program folder") << "bin" << true << false;
    QTest::newRow("missing program folder") << "gone" << false << false;
    QTest::newRow("no program folder") << "-" << false << false;
}

void TestSettingsFile::settingsLocation()
{
    QFETCH(QString, programDir);
    QFETCH(bool, readOnly);
    QFETCH(bool, besideProgram);
    const QTemporaryDir root;
    const QDir rootDir(root.path());
    QVERIFY(rootDir.mkdir(QStringLiteral("bin")));
    const QString program = programDir == u"-" ? QString() : rootDir.filePath(programDir);
    const QString config = rootDir.filePath(QStringLiteral("config/QuillcastLite"));
    if (readOnly)
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QString path;
    {
        const WithoutAccessOverride asUser;
        path = settingsFilePath(program, config);
    }
    if (readOnly)
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString expectedDir = besideProgram ? program : config;
    QCOMPARE(path, expectedDir + QStringLiteral("/QuillcastLite.ini"));
    QVERIFY(QFileInfo(expectedDir).isDir());
    QCOMPARE(QFileInfo::exists(config), !besideProgram);  // made only when it is used
    QVERIFY(QDir(rootDir.filePath(QStringLiteral("bin"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
