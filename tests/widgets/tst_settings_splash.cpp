// The splash window and the about box offscreen: their pictures and version texts, and the
// splash timer that waits for the main window and then goes away for good.
#include "AppVersion.h"
#include "AboutBox.h"
#include "SplashWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void splashContents();
    void timerWaitsForMainWindow();
    void aboutBox();
};

void TestSplash::splashContents()
{
    // The readiness check always says no, so the splash stays whatever the timer does during this
    // test.
    TFormSplash splash([] { return false; });
    QCOMPARE(splash.size(), QSize(200, 110));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!splash.Image1->pixmap().isNull());
    QCOMPARE(splash.Image1->pixmap().size(), QSize(200, 110));
    QVERIFY(!AppVersion().isEmpty());
    QCOMPARE(splash.LblVersion->text(), AppVersion());
    QCOMPARE(splash.LblVersion->geometry(), QRect(98, 70, 88, 11));
    QVERIFY(splash.LblVersion->alignment().testFlag(Qt::AlignRight));
    QVERIFY(splash.LblVersion->font().bold());
    QCOMPARE(splash.LblVersion->palette().color(QPalette::WindowText), QColor(0, 64, 128));
    QCOMPARE(splash.LblAuthor->pos(), QPoint(74, 83));
    QVERIFY(!splash.LblAuthor->text().isEmpty());
    // The timer is already running right after construction.
    QVERIFY(splash.Timer1.isActive());
    QCOMPARE(splash.Timer1.interval(), 100);
}

void TestSplash::timerWaitsForMainWindow()
{
    bool ready = false;
    // The splash is created without a parent and is destroyed by its own removal. QPointer becomes
    // null then, instead of dangling.
    QPointer<TFormSplash> splash = new TFormSplash([&ready] { return ready; });
    QSignalSpy removed(splash.data(), &TFormSplash::Removed);
    // Showing makes this splash the current one, which the timer later clears.
    splash->ShowAtOnce();
    QCOMPARE(TFormSplash::Current(), splash.data());

    // While the main window reads its settings or waits after its fade-in, nothing happens.
    splash->Timer1Timer();
    // Two ticks while the main window is not ready change nothing: the splash is still shown,
    // still current and has emitted no Removed.
    splash->Timer1Timer();
    QVERIFY(splash->isVisible());
    QCOMPARE(removed.count(), 0);
    QCOMPARE(TFormSplash::Current(), splash.data());

    // The first tick after readiness emits Removed once, hides the splash, stops its timer and
    // clears the current splash. Destruction is deferred, so QTRY_VERIFY lets events run until the
    // pointer becomes null.
    ready = true;
    splash->Timer1Timer();
    QCOMPARE(removed.count(), 1);
    QVERIFY(!splash->isVisible());
    QVERIFY(!splash->Timer1.isActive());
    QCOMPARE(TFormSplash::Current(), nullptr);
    QTRY_VERIFY(splash.isNull()); // destroyed once the timer event has returned
}

void TestSplash::aboutBox()
{
    TFormAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Quillcast Lite"));
    QCOMPARE(about.Label5->text(), QStringLiteral("version ") + AppVersion());
    QVERIFY(about.Label5->font().bold());
    QVERIFY(!about.Image1->pixmap().isNull());
    QVERIFY(!about.LabelNotice->text().isEmpty());
    QCOMPARE(about.ButtonOK->text(), QStringLiteral("&OK"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // A click on OK hides the box with the Accepted result.
    about.ButtonOK->click();
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestSplash)
#include "tst_settings_splash.moc"
