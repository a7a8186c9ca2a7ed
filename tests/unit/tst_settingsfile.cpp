/*
 * Tests of how IniFile reads and replaces the settings file on disk, and of where settingsFilePath
 * puts it, using real temporary folders. Each test builds a file, folder, link or pipe, changes
 * its mode, owner or the process limits, then runs IniFile's read, write, save and errorString
 * calls and checks the bytes, mode, owner, inode and folder listing. Calls that must meet
 * permission checks run inside a WithoutAccessOverride scope. Tests whose setup needs root, or
 * whose user is not stopped by a mode, skip themselves. Any mode, limit or signal handler a test
 * changes is restored before its checks, so a failing check leaves nothing behind.
 */
#include "IniFile.h"
#include "IniTestFiles.h"
#include "SettingsLocation.h"
#include "WithoutAccessOverride.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <future>
#include <sys/stat.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// The settings file on disk: where it lives, how it is replaced, and what a failure leaves.

namespace {

// Owner, group and others; Qt's "user" flags repeat the owner's for the current user.
constexpr QFileDevice::Permissions kModeBits = QFileDevice::Permissions(0x7077);

} // namespace

// The fixture shares one temporary folder across its tests; tests that count folder entries make a
// folder of their own.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
    // Removed with everything in it when the fixture is destroyed, after the last test.
    QTemporaryDir m_dir;
    // Goes up by one on each call to newPath, so names never repeat within a run.
    int m_fileNumber = 0;

    // Pre-increment, so the first name is s1.ini; no file is created.
    QString newPath() { return m_dir.filePath(QStringLiteral("s%1.ini").arg(++m_fileNumber)); }

    // Writes the bytes to a fresh name and returns that name.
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
    void fileThatIsNotOursIsNeitherReadNorWritten_data();
    void fileThatIsNotOursIsNeitherReadNorWritten();
    void linkedFileIsWrittenThroughItsLink();
    void saveKeepsOwnerGroupAndMode();
};

// A missing file reads as the caller's defaults and is made only once something is written, with
// owner-only access.
void TestSettingsFile::missingFileReadsDefaultsAndIsCreatedPrivate()
{
    const QString path = newPath();
    IniFile ini(path, QStringLiteral("."));
    QCOMPARE(ini.readInteger(QStringLiteral("OSD"), QStringLiteral("Size"), 24), 24);
    // With nothing written, save succeeds without creating the file.
    QVERIFY(ini.save());  // nothing to store yet
    QVERIFY(!QFile::exists(path));
    QVERIFY(ini.writeInteger(QStringLiteral("OSD"), QStringLiteral("Size"), 30));
    QVERIFY(ini.save());
    QCOMPARE(readBytes(path), QByteArray("[OSD]\nSize=30\n"));
    // Masked with kModeBits so Qt's duplicated per-user flags take no part in the comparison.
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

// The hard link is a second name for the old inode: if save rewrote that inode, the link would
// show the new bytes.
void TestSettingsFile::saveReplacesTheFileAndKeepsItsPermissions()
{
    QFETCH(int, permissions);
    // A folder of its own, so the count of entries at the end sees only the file and its link.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuillcastLite.ini"));
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    writeBytes(path, kSample);
    // Set before linking, so both names share the mode under test.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(permissions)));
    // A second name for the old file shows whether it was written in place.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    IniFile ini(path, QStringLiteral("."));
    QVERIFY(ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Left"), 1));
    QVERIFY(ini.save());
    QVERIFY(ini.errorString().isEmpty());

    // The old inode still holds the sample, so save wrote a new file and put it in place under the
    // path.
    QCOMPARE(readBytes(link), kSample);
    QVERIFY(readBytes(path).contains("\nLeft=1\n"));
    // The new file carries over whichever of the three modes the old one had.
    QCOMPARE(int(QFile::permissions(path) & kModeBits), permissions);
    // Two entries: the settings file and the link; any temporary used by save is gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left
}

// The value written is expected to add no change, so save has nothing to store and must not touch
// the file.
void TestSettingsFile::saveWithoutChangesLeavesTheFileAlone()
{
    const QString path = fileWith(kSample);
    IniFile ini(path, QStringLiteral("."));
    QVERIFY(ini.writeString(QStringLiteral("Other"), QStringLiteral("Keep"), QStringLiteral("this")));
    // An outside change after the file was loaded; save neither overwrites it nor fails because of
    // it.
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

// Both rows make save fail after it has started, then check that the old file, the error text and
// the held changes all survive.
void TestSettingsFile::failedSaveLeavesTheOldFile()
{
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuillcastLite.ini"));
    writeBytes(path, kSample);
    IniFile ini(path, QStringLiteral("."));
    // An 8192-character value makes the new file larger than the 1024-byte limit set below, so
    // that write fails partway.
    QVERIFY(ini.writeString(QStringLiteral("File1"), QStringLiteral("Name"), QString(8192, u'n')));

    // Starts true, so that when save is never tried, the skip below fires instead of a false pass.
    bool saved = true;
    if (readOnlyFolder) {
        const auto writable = QFile::permissions(dir.path());
        // Read and search only: the folder can be listed but no new entry can be made in it.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            const WithoutAccessOverride asUser;
            QFile probe(dir.filePath(QStringLiteral("probe")));
            // A user who can still create files here would make save succeed; save is then not
            // tried.
            const bool stillWritable = probe.open(QIODevice::WriteOnly);
            if (!stillWritable)
                saved = ini.save();
            // Removed whether or not it was made, so the listing at the end holds only the
            // settings file.
            probe.remove();
        }
        // Restored before any skip or check, so the later save and the removal of the folder can
        // work.
        QFile::setPermissions(dir.path(), writable);
        if (saved)
            QSKIP("this user can write into a read-only folder");
    } else {
        // The size limit stands in for a full disk: the write fails partway, as root too.
        rlimit old{};
        // The old limit is kept so it can be put back right after the save.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = 1024;
        // Ignored so that going past the size limit makes the write return an error instead of
        // ending the process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        saved = ini.save();
        // Limit and handler go back before any check can leave the test early.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    QVERIFY(!saved);
    // The text names the settings path, not any temporary file.
    QCOMPARE(ini.errorString(), QStringLiteral("Unable to write to ") + path);
    QCOMPARE(readBytes(path), kSample);
    // Exactly one entry: a failed save removes whatever temporary it made.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("QuillcastLite.ini")});
    // The changes are still held, so a later save can succeed.
    QVERIFY(ini.save());
    // The long value reaches the disk, so the failed save dropped none of the held changes.
    QVERIFY(readBytes(path).contains(QByteArray(8192, 'n')));
}

void TestSettingsFile::unreadableFileIsNotReplaced()
{
    const QString path = fileWith(kSample);
    // Write-only: the file can be replaced but not read.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    bool saved = true;
    {
        const WithoutAccessOverride asUser;
        IniFile ini(path, QStringLiteral("."));
        // Top reads 200 from the sample, so seeing it means this user read the file anyway.
        if (ini.readInteger(QStringLiteral("Position"), QStringLiteral("Top"), -1) == 200)
            QSKIP("this user can read a file without read permission");
        QVERIFY(ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Left"), 5));
        // The file's contents were never read, so save is expected to refuse to replace them.
        saved = ini.save();
    }
    // Read access back before the checks, so readBytes and the cleanup can open the file.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(!saved);
    QCOMPARE(readBytes(path), kSample);
}

void TestSettingsFile::settingsLocation_data()
{
    QTest::addColumn<QString>("programDir");  // relative to a fresh folder; "-" for none
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("mode");            // of the program folder; 0 leaves it as made
    QTest::addColumn<bool>("foreignOwner");   // the folder belongs to another user
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("besideProgram");

    // Beside the program only when its folder exists, is writable, belongs to the user, allows no
    // writing by group or others and is not installed; 0755 passes, while 0770, 0757 and a sticky
    // 01777 do not.
    QTest::newRow("writable program folder") << "bin" << false << 0 << false << false << true;
    QTest::newRow("read-only program folder") << "bin" << true << 0 << false << false << false;
    QTest::newRow("missing program folder") << "gone" << false << 0 << false << false << false;
    QTest::newRow("no program folder") << "-" << false << 0 << false << false << false;
    QTest::newRow("others may read it") << "bin" << false << 0755 << false << false << true;
    QTest::newRow("group may write") << "bin" << false << 0770 << false << false << false;
    QTest::newRow("others may write") << "bin" << false << 0757 << false << false << false;
    QTest::newRow("sticky, world-writable") << "bin" << false << 01777 << false << false << false;
    QTest::newRow("another user's folder") << "bin" << false << 0700 << true << false << false;
    QTest::newRow("installed program") << "bin" << false << 0 << false << true << false;
}

void TestSettingsFile::settingsLocation()
{
    QFETCH(QString, programDir);
    QFETCH(bool, readOnly);
    QFETCH(int, mode);
    QFETCH(bool, foreignOwner);
    QFETCH(bool, installed);
    QFETCH(bool, besideProgram);
    const QTemporaryDir root;
    const QDir rootDir(root.path());
    // Made in every row, so that "gone" names a folder that is missing beside it and the last
    // check can see that bin stays empty.
    QVERIFY(rootDir.mkdir(QStringLiteral("bin")));
    // "-" gives an empty program path.
    const QString program = programDir == u"-" ? QString() : rootDir.filePath(programDir);
    // Not created here; the test checks that settingsFilePath makes it only when it is chosen.
    const QString config = rootDir.filePath(QStringLiteral("config/QuillcastLite"));
    if (readOnly)
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (mode)
        QCOMPARE(chmod(QFile::encodeName(program).constData(), mode_t(mode)), 0);
    if (foreignOwner) {
        // Only root may give the folder to another user.
        if (geteuid() != 0)
            QSKIP("needs root to give a folder to another user");
        QCOMPARE(chown(QFile::encodeName(program).constData(), 65534, 65534), 0);
    }

    QString path;
    {
        const WithoutAccessOverride asUser;
        path = settingsFilePath(program, config, installed);
    }
    // Owner access back, so the temporary folder can be removed.
    if (readOnly)
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString expectedDir = besideProgram ? program : config;
    QCOMPARE(path, expectedDir + QStringLiteral("/QuillcastLite.ini"));
    QVERIFY(QFileInfo(expectedDir).isDir());
    // The settings folder exists exactly when the file is to live there.
    QCOMPARE(QFileInfo::exists(config), !besideProgram);  // made only when it is used
    // Deciding the place leaves nothing in the program folder, even when that folder is writable.
    QVERIFY(QDir(rootDir.filePath(QStringLiteral("bin"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestSettingsFile::fileThatIsNotOursIsNeitherReadNorWritten_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("more than 1 MiB of blank lines") << "big";
    QTest::newRow("another user's file") << "foreign";
    QTest::newRow("link to another user's file") << "foreign link";
    QTest::newRow("folder") << "folder";
}

void TestSettingsFile::fileThatIsNotOursIsNeitherReadNorWritten()
{
    QFETCH(QString, kind);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuillcastLite.ini"));
    const QByteArray name = QFile::encodeName(path);
    const QString other = dir.filePath(QStringLiteral("other.ini"));
    if (kind == u"fifo") {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else if (kind == u"zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == u"big") {
        // A real key followed by more than 1 MiB of newlines: the read is expected to yield -1, so
        // that key is not taken.
        writeBytes(path, "[Position]\nLeft=5\n" + QByteArray(1024 * 1024, '\n'));
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else {
        // The last two kinds make a file owned by another user, which needs root.
        if (geteuid() != 0)
            QSKIP("needs root to make another user's file");
        // "foreign" gives the settings file itself away; "foreign link" gives away other.ini and
        // makes the settings path a link to it.
        const QString target = kind == u"foreign" ? path : other;
        writeBytes(target, kSample);
        QCOMPARE(chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
        if (target != path)
            QVERIFY(QFile::link(target, path));
    }
    // stat follows links, so for the link kinds this records the target.
    struct stat before{};
    QCOMPARE(stat(name.constData(), &before), 0);

    // Read on a thread of its own, so that a reader stuck on the pipe fails the test instead of
    // hanging it.
    auto reading = std::async(std::launch::async, [path] {
        IniFile ini(path, QStringLiteral("."));
        return ini.readInteger(QStringLiteral("Position"), QStringLiteral("Left"), -1);
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening the pipe for writing and closing it releases a reader blocked on the pipe.
        QFile writer(path);  // lets the reader go
        writer.open(QIODevice::WriteOnly);
        writer.close();
        // The thread is waited for before failing, so it is done before the folder is removed.
        reading.wait();
        QFAIL("reading the settings file hung");
    }
    QCOMPARE(reading.get(), -1);  // the defaults, nothing of the file

    IniFile ini(path, QStringLiteral("."));
    QVERIFY(ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Left"), 1));
    // Every kind must refuse the save.
    QVERIFY(!ini.save());
    QCOMPARE(ini.errorString(), QStringLiteral("Unable to write to ") + path);
    struct stat after{};
    QCOMPARE(stat(name.constData(), &after), 0);
    // Same inode, mode, owner and size: nothing replaced the entry or wrote into it.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_size, before.st_size);
    // The other user's sample is unchanged byte for byte.
    if (kind.startsWith(u"foreign"))
        QCOMPARE(readBytes(path), kSample);
    // The link kind keeps both the link and other.ini; every other kind keeps only its one entry,
    // and no temporary is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             kind == u"foreign link" ? 2 : 1);
}

void TestSettingsFile::linkedFileIsWrittenThroughItsLink()
{
    // Settings kept with the user's dotfiles: the file in the settings folder is a link to them.
    const QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dotfiles")));
    const QString target = dir.filePath(QStringLiteral("dotfiles/quillcast.ini"));
    const QString path = dir.filePath(QStringLiteral("QuillcastLite.ini"));
    writeBytes(target, kSample);
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // A relative target, resolved against the folder that holds the link.
    QVERIFY(QFile::link(QStringLiteral("dotfiles/quillcast.ini"), path));

    IniFile ini(path, QStringLiteral("."));
    QCOMPARE(ini.readInteger(QStringLiteral("Position"), QStringLiteral("Top"), -1), 200);
    QVERIFY(ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Top"), 3));
    QVERIFY(ini.save());

    // Still a link after save, so the new contents went to the target and the link itself was not
    // replaced.
    QVERIFY(QFileInfo(path).isSymLink());
    // symLinkTarget gives the absolute path, which matches the target's full name.
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    QVERIFY(readBytes(target).contains("\nTop=3\n"));
    QCOMPARE(int(QFile::permissions(target) & kModeBits),
             int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // No temporary is left beside the target.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("dotfiles"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettingsFile::saveKeepsOwnerGroupAndMode()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QuillcastLite.ini"));
    const QByteArray name = QFile::encodeName(path);
    writeBytes(path, kSample);
    // A group of its own, if this user may give it one.
    const gid_t group = geteuid() == 0 ? 65534 : getegid();
    // Same owner, the chosen group.
    QCOMPARE(chown(name.constData(), geteuid(), group), 0);
    QCOMPARE(chmod(name.constData(), 0640), 0);

    IniFile ini(path, QStringLiteral("."));
    QVERIFY(ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Left"), 9));
    QVERIFY(ini.save());
    struct stat after{};
    QCOMPARE(stat(name.constData(), &after), 0);
    // Owner and group of the old file carry over to the replaced one.
    QCOMPARE(after.st_uid, geteuid());
    QCOMPARE(after.st_gid, group);
    // Masking with 07777 also checks that no set-id or sticky bit appears.
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QVERIFY(readBytes(path).contains("\nLeft=9\n"));

    // A file its owner made read-only is left as it is, as root too.
    QCOMPARE(chmod(name.constData(), 0444), 0);
    QVERIFY(ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Left"), 10));
    // Refused even when the process runs as root and could write it.
    QVERIFY(!ini.save());
    QCOMPARE(stat(name.constData(), &after), 0);
    QCOMPARE(after.st_mode & 07777, mode_t(0444));
    // The value from the first save is still on disk.
    QVERIFY(readBytes(path).contains("\nLeft=9\n"));
}

// Needs only a core application, with no GUI.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
