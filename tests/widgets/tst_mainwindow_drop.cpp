// A file dropped on the main window: a subtitle file opens as the open command opens it (same
// checks, same error box); anything else is refused and changes nothing.
#include "tst_mainwindow_rig.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

class TestMainWindowDrop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietPlatformWarnings(); }
    void init()
    {
        rig = std::make_unique<MainRig>();
        QVERIFY(rig->Show());
    }
    void cleanup() { rig.reset(); }

    void drop_data();
    void drop();

private:
    // Drags the data over a control and drops it there, as a file manager's drag arrives: the
    // control does not take drops, so the events go up to the window. Returns whether the
    // window took the drag.
    bool DragAndDrop(QWidget *target, QMimeData *mime)
    {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    QTemporaryDir dir;
    std::unique_ptr<MainRig> rig;
};

void TestMainWindowDrop::drop_data()
{
    QTest::addColumn<QStringList>("files"); // names in the scratch folder; "<sample>"; "http:" URLs
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("count");      // subtitles after the drop (the sample, loaded first, has 10)
    QTest::addColumn<bool>("errorBox");
    QTest::newRow("sample srt") << QStringList{QStringLiteral("<sample>")} << true << 10 << false;
    QTest::newRow("upper-case SRT") << QStringList{QStringLiteral("FILM.SRT")} << true << 1 << false;
    QTest::newRow("MicroDVD sub") << QStringList{QStringLiteral("film.sub")} << true << 1 << false;
    QTest::newRow("bad srt: error box") << QStringList{QStringLiteral("empty.srt")} << true << 0 << true;
    QTest::newRow("picture") << QStringList{QStringLiteral("poster.png")} << false << 10 << false;
    QTest::newRow("two files") << QStringList{QStringLiteral("FILM.SRT"), QStringLiteral("film.sub")} << false << 10
                               << false;
    QTest::newRow("folder named .srt") << QStringList{QStringLiteral("folder.srt")} << false << 10 << false;
    QTest::newRow("web address") << QStringList{QStringLiteral("http://example.invalid/film.srt")} << false << 10
                                 << false;
}

void TestMainWindowDrop::drop()
{
    QFETCH(QStringList, files);
    QFETCH(bool, taken);
    QFETCH(int, count);
    QFETCH(bool, errorBox);
    WriteFile(dir, QStringLiteral("FILM.SRT"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n");
    WriteFile(dir, QStringLiteral("film.sub"), "{25}{50}One\r\n");
    WriteFile(dir, QStringLiteral("empty.srt"), QByteArray());
    WriteFile(dir, QStringLiteral("poster.png"), "\x89PNG");
    QDir(dir.path()).mkpath(QStringLiteral("folder.srt"));
    QVERIFY(rig->Open(SampleFile()));

    QList<QUrl> urls;
    for (const QString &name : files) {
        if (name.startsWith(QLatin1String("http:")))
            urls << QUrl(name);
        else
            urls << QUrl::fromLocalFile(name == QLatin1String("<sample>") ? SampleFile() : dir.filePath(name));
    }
    auto *mime = new QMimeData;
    mime->setUrls(urls);
    std::unique_ptr<QMimeData> owner(mime);

    QCOMPARE(DragAndDrop(rig->window->EditFile1, mime), taken);
    QCOMPARE(int(rig->window->Doc.Cnt1), count);
    QCOMPARE(rig->dialogs.messages.size(), errorBox ? 1 : 0);
    if (errorBox)
        QCOMPARE(rig->dialogs.messages.first().text, TFormQCMain::LoadErrorText);
    if (taken && !errorBox)
        QCOMPARE(rig->window->EditFile1->text(), urls.first().toLocalFile());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestMainWindowDrop)
#include "tst_mainwindow_drop.moc"
