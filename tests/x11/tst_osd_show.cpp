// The on-screen display in a show on a real X server with a window manager: a real video player
// (ffplay) runs full screen and keeps the focus while the hot keys, typed with XTest, report
// through ShowGo; the OSD comes up at the chosen place over the film and goes again about 4.1 s
// after the last report. With QC_SCREENSHOT_DIR set, the test leaves pictures of the OSD and of
// its options dialog for the documentation.
#include "../widgets/tst_mainwindow_rig.h"
#include "X11TestSupport.h"
#include "Xdotool.h"

#include "OsdDialog.h"
#include "OsdWindow.h"
#include "SubtitleWindow.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The film's one colour; 16:10 like the screen, so that it fills it without bars.
const QColor FilmColor(0x3c, 0x96, 0x46);

bool Near(QRgb c, const QColor &want, int tolerance)
{
    return qAbs(qRed(c) - want.red()) <= tolerance && qAbs(qGreen(c) - want.green()) <= tolerance
        && qAbs(qBlue(c) - want.blue()) <= tolerance;
}

bool IsFilm(QRgb c)
{
    return Near(c, FilmColor, 14);
}

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

int Count(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

QString ScreenshotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("QC_SCREENSHOT_DIR");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

} // namespace

class TestOsdShow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fivePressesOverAFocusedFullScreenPlayer();
    void transparentBackgroundShowsOnlyTheLettering();
    void opacityNeedsACompositor();
    void optionsDialogPicture();

private:
    void TapCtrl(KeySym key);
    QString ActiveWindowName() const { return xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}); }
    void Apply(quint8 position, bool transparent, int blend = 0);
    bool CompositorRuns() const;

    Display *m_input = nullptr;
    QProcess m_film;
    std::unique_ptr<MainRig> m_rig;
    std::unique_ptr<TFormOSDWnd> m_osd;
    std::unique_ptr<TFormOSD> m_dialog;
};

void TestOsdShow::initTestCase()
{
    m_input = XOpenDisplay(nullptr);
    QVERIFY(m_input);
    QVERIFY(Platform::instance().isX11());
    QVERIFY2(WaitForWindowManager(m_input), "no window manager on this display");
    QVERIFY2(!xdotool({QStringLiteral("version")}).isEmpty(), "xdotool is missing");

    m_rig = std::make_unique<MainRig>();
    m_osd = std::make_unique<TFormOSDWnd>(Platform::instance());
    m_dialog = std::make_unique<TFormOSD>(*m_osd, m_rig->dialogs, m_rig->window.get());
    m_rig->window->SetOsd(m_dialog.get(), m_osd.get());
    QVERIFY(m_rig->Show());
    QVERIFY(m_rig->Open(SampleFile()));
    Apply(3, false);

    // Go, then the player starts full screen and takes the focus, as the user would click it.
    m_rig->window->ButtonGoClick();
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->session->Form1()->isVisible(), 10000);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    m_film.setProcessEnvironment(environment);
    m_film.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_film.start(QStringLiteral("ffplay"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-fs"), QStringLiteral("-an"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                  QStringLiteral("-i"), QStringLiteral("color=c=0x3c9646:s=320x200:r=25"),
                  QStringLiteral("-window_title"), QStringLiteral("film")});
    QVERIFY2(m_film.waitForStarted(10000), "ffplay is missing");
    QTRY_COMPARE_WITH_TIMEOUT(ActiveWindowName(), QStringLiteral("film"), 30000);
    // The film fills the screen around the subtitle band.
    QTRY_VERIFY_WITH_TIMEOUT(IsFilm(GrabScreen().pixel(640, 300)), 20000);
}

void TestOsdShow::cleanupTestCase()
{
    if (m_rig) {
        m_rig->session->Form1()->close();
        m_rig->window->SetOsd(nullptr, nullptr);
    }
    m_dialog.reset();
    m_osd.reset();
    m_rig.reset();
    Platform::instance().unregisterAllHotKeys();
    if (m_film.state() != QProcess::NotRunning) {
        m_film.kill();
        m_film.waitForFinished(5000);
    }
    if (m_input)
        XCloseDisplay(m_input);
}

void TestOsdShow::TapCtrl(KeySym key)
{
    ::TapCtrl(m_input, key);
}

bool TestOsdShow::CompositorRuns() const
{
    return XGetSelectionOwner(m_input, XInternAtom(m_input, "_NET_WM_CM_S0", False)) != None;
}

void TestOsdShow::Apply(quint8 position, bool transparent, int blend)
{
    OsdSettings osd; // as a first start reads it: yellow Tahoma 24 on black
    osd.Position = position;
    osd.TrnspBg = transparent;
    osd.Blend = blend;
    m_dialog->ApplySettings(osd);
}

// Ctrl+Q five times in about a second: one message, the last speed, at place 3 (top right) over
// the film, which keeps the focus; gone about 4.1 s after the last press.
void TestOsdShow::fivePressesOverAFocusedFullScreenPlayer()
{
    const MonitorRect m = m_rig->window->GetMonitorRect();
    QElapsedTimer sinceLast;
    for (int press = 1; press <= 5; ++press) {
        TapCtrl(XK_q);
        sinceLast.start();
        QTest::qWait(150);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_osd->Caption(), QStringLiteral("Speed: 100.5%"), 5000);
    QVERIFY(m_osd->isVisible());
    QCOMPARE(m_osd->id, quint8(1));
    const QRect r = m_osd->geometry();
    QCOMPARE(r.right() + 1, m.right - 20);
    QCOMPARE(r.top(), m.top + 20);
    QCOMPARE(ActiveWindowName(), QStringLiteral("film"));

    // On screen over the film: its black background and yellow lettering at that place.
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(Count((shot = GrabScreen()), r.adjusted(1, 1, -1, -1),
                                   [](QRgb c) { return Near(c, Qt::black, 8); }) > r.width() * r.height() / 2,
                             5000);
    QVERIFY(Count(shot, r, [](QRgb c) { return Near(c, QColor(255, 255, 0), 40); }) > 50);
    QVERIFY(IsFilm(shot.pixel(r.left() - 5, r.bottom() + 5)));
    if (const QString path = ScreenshotPath(QStringLiteral("osd.png")); !path.isEmpty())
        QVERIFY(shot.save(path));

    QTRY_VERIFY_WITH_TIMEOUT(!m_osd->isVisible(), 15000);
    const qint64 shownMs = sinceLast.elapsed();
    // 41 ticks of 100 ms; a coarse timer may fire a little early, a loaded machine late.
    QVERIFY2(shownMs >= 3700 && shownMs <= 7000, qPrintable(QString::number(shownMs)));
    QCOMPARE(ActiveWindowName(), QStringLiteral("film"));
    QTRY_VERIFY_WITH_TIMEOUT(IsFilm(GrabScreen().pixel(r.center())), 5000);
}

// With a transparent background only the lettering is drawn: the film shows through the rest of
// the window at place 8, in the middle of the screen.
void TestOsdShow::transparentBackgroundShowsOnlyTheLettering()
{
    Apply(8, true);
    TapCtrl(XK_w); // slower
    QTRY_VERIFY_WITH_TIMEOUT(m_osd->isVisible() && m_osd->Caption() == QStringLiteral("Speed: 100.4%"), 5000);
    const MonitorRect m = m_rig->window->GetMonitorRect();
    const QRect r = m_osd->geometry();
    QVERIFY(qAbs(r.center().x() - (m.left + m.right) / 2) <= 1);
    QVERIFY(qAbs(r.center().y() - (m.top + m.bottom) / 2) <= 1);
    QImage shot;
    // Yellow lettering, the film around it, and not one pixel of the keyed black.
    const auto yellow = [](QRgb c) { return Near(c, QColor(255, 255, 0), 40); };
    const auto black = [](QRgb c) { return c == qRgb(0, 0, 0); };
    QTRY_VERIFY_WITH_TIMEOUT(Count((shot = GrabScreen()), r, yellow) > 50 && Count(shot, r, black) == 0
                                 && Count(shot, r, IsFilm) > r.width() * r.height() / 2,
                             5000);
    QCOMPARE(ActiveWindowName(), QStringLiteral("film"));
    if (const QString path = ScreenshotPath(QStringLiteral("osd-transparent.png")); !path.isEmpty())
        QVERIFY(shot.save(path));
    QTRY_VERIFY_WITH_TIMEOUT(!m_osd->isVisible(), 15000);
    Apply(3, false);
}

// The slider's opacity is the window's _NET_WM_WINDOW_OPACITY: a compositor blends the OSD with
// the film; without one the window stays opaque.
void TestOsdShow::opacityNeedsACompositor()
{
    QVERIFY(!CompositorRuns());
    Apply(3, false, 128);
    QCOMPARE(m_osd->AlphaBlendValue(), 127);
    TapCtrl(XK_q);
    QTRY_VERIFY_WITH_TIMEOUT(m_osd->isVisible(), 5000);
    const QPoint edge = m_osd->geometry().topLeft() + QPoint(2, 2); // in the 5-pixel border
    QTRY_VERIFY_WITH_TIMEOUT(GrabScreen().pixel(edge) == qRgb(0, 0, 0), 5000);

    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    QVERIFY2(compositor.waitForStarted(10000), "xcompmgr is missing");
    QTRY_VERIFY_WITH_TIMEOUT(CompositorRuns(), 20000);
    TapCtrl(XK_q); // keeps the message up
    // Half film, half black.
    const QColor half(FilmColor.red() * 128 / 255, FilmColor.green() * 128 / 255, FilmColor.blue() * 128 / 255);
    QTRY_VERIFY_WITH_TIMEOUT(Near(GrabScreen().pixel(edge), half, 12), 10000);
    QCOMPARE(ActiveWindowName(), QStringLiteral("film"));
    compositor.terminate();
    QVERIFY(compositor.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(!CompositorRuns(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_osd->isVisible(), 15000);
    Apply(3, false);
}

void TestOsdShow::optionsDialogPicture()
{
    const QString path = ScreenshotPath(QStringLiteral("osd-dialog.png"));
    if (path.isEmpty())
        QSKIP("pictures only with QC_SCREENSHOT_DIR");
    // As the user opens it: from the main window, once the show has ended.
    m_rig->session->Form1()->close();
    QTRY_VERIFY_WITH_TIMEOUT(m_rig->window->isVisible() && m_rig->window->isEnabled(), 10000);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QTest::qWait(300);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QString::number(m_dialog->winId()),
                                                 QStringLiteral("-frame"), path});
    m_dialog->reject();
    QVERIFY(QFileInfo(path).size() > 0);
}

QTEST_MAIN(TestOsdShow)
#include "tst_osd_show.moc"
