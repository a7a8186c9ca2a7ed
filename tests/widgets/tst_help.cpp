// The help: every context number opens its own topic of the built manual, the manual's links
// hold, the help window's contents, index, search and history, the help commands, context help,
// a missing help file, and the home page.
#include "tst_mainwindow_rig.h"

#include "AboutBox.h"
#include "AutostartDialog.h"
#include "HelpContext.h"
#include "HelpSystem.h"
#include "HelpTopics.h"
#include "HelpWindow.h"
#include "OsdDialog.h"
#include "OsdWindow.h"
#include "ShowClock.h"
#include "SplashWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWhatsThis>

namespace {

const QString builtHelpFile = QStringLiteral(QC_BINARY_DIR "/Help/QuillcastLiteHelp.qch");

// Every context number that a window or control of the program carries.
const QList<int> designedContexts = {
    22000, 40100, 40300, 23100, 23300, 40700, 40900, 41100, 41300, 41500, 41700, 41900, 42100, 42300,
    43800, 43900, 44200,                        // main window
    400, 500, 25000, 32000,                     // subtitle window, OSD window, remote control, about box
    23500, 44300, 44500, 44600,                 // autostart dialog
    23400, 44700, 44800, 44900, 45000, 45100,   // OSD dialog
};

QUrl withoutFragment(QUrl url)
{
    url.setFragment({});
    return url;
}

// Stands in for the desktop's web browser. QDesktopServices calls the slot by its name "open", so
// it must stay a slot with that name. It keeps every URL in the order it was asked for, so a test
// can compare the exact list.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyContextOpensItsOwnTopic_data();
    void everyContextOpensItsOwnTopic();
    void tableNamesTheDesignedContexts();
    void controlsCarryContextsWithTopics();
    void manualLinksAndPicturesResolve();
    void helpWindowOpensAtTopicWithHistory();
    void helpWindowHasContentsIndexAndSearch();
    void missingHelpFileGivesOneMessage_data();
    void missingHelpFileGivesOneMessage();
    void helpCommandOpensDefaultTopic();
    void whatsThisClickOpensTopicOfControl();
    void noContextHelpWhileSplashExists();
    void dialogF1OpensItsTopic();
    void homePageGoesToMakersSite();

private:
    // Both members are filled on the first call to Engine. m_engineDir is declared first, so it is
    // destroyed last, and the engine's collection file is closed before its temporary directory is
    // removed.
    QHelpEngineCore *Engine();
    std::unique_ptr<QTemporaryDir> m_engineDir;
    std::unique_ptr<QHelpEngineCore> m_engine;
};

// Fails the whole run at once if the manual was not built, instead of every test failing on its
// own with empty page data.
void TestHelp::initTestCase()
{
    QuietPlatformWarnings();
    QVERIFY2(QFileInfo::exists(builtHelpFile), qPrintable(builtHelpFile + " was not built"));
}

void TestHelp::cleanup()
{
    // Leaves What's This mode in case a test stopped in the middle of it, so that clicks in the
    // next test reach the controls rather than being taken as help queries.
    QWhatsThis::leaveWhatsThisMode();
    // Hides any help window left open so that the next test's isVisible checks are not met by a
    // window from an earlier test.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->windowTitle() == HelpWindow::Caption)
            window->hide();
}

// The built manual read on its own, as another reader of the file would.
QHelpEngineCore *TestHelp::Engine()
{
    // Built once on first use and kept for the whole run.
    if (!m_engine) {
        m_engineDir = std::make_unique<QTemporaryDir>();
        // A collection file of its own in a temporary directory, so that registering the manual
        // writes nowhere else.
        m_engine = std::make_unique<QHelpEngineCore>(m_engineDir->filePath(QStringLiteral("t.qhc")));
        // QHelpEngineCore starts read-only, and then it neither creates the collection file nor
        // registers into it, so setupData and registerDocumentation need this call first.
        m_engine->setReadOnly(false);
        // A failure here only warns; fileData then returns empty bytes, and each check names the
        // page it could not find.
        if (!m_engine->setupData() || !m_engine->registerDocumentation(builtHelpFile))
            qWarning() << "help engine:" << m_engine->error();
    }
    return m_engine.get();
}

void TestHelp::everyContextOpensItsOwnTopic_data()
{
    QTest::addColumn<int>("context");
    // Context 0 gets a row of its own, then there is one row per designed number, named by that
    // number.
    QTest::newRow("default topic") << 0;
    for (int context : designedContexts)
        QTest::newRow(qPrintable(QString::number(context))) << context;
}

void TestHelp::everyContextOpensItsOwnTopic()
{
    QFETCH(int, context);
    const QUrl url = HelpTopicUrl(context);
    const QByteArray page = Engine()->fileData(withoutFragment(url));
    QVERIFY2(!page.isEmpty(), qPrintable(url.toString() + " is not in the built manual"));
    if (url.hasFragment())
        QVERIFY2(page.contains("id=\"" + url.fragment().toUtf8() + "\""),
                 qPrintable(url.toString() + ": no such anchor on the page"));
    // A non-default number passes if its page differs from the default topic's page, or if it
    // names an anchor on that page. For example, a number whose URL equals the default topic's URL
    // with no fragment is counted as a fallback.
    if (context != DefaultHelpContext)
        QVERIFY2(withoutFragment(url) != withoutFragment(HelpTopicUrl(DefaultHelpContext)) || url.hasFragment(),
                 "a context number falls back to the default topic");
}

void TestHelp::tableNamesTheDesignedContexts()
{
    QList<int> expected = designedContexts;
    expected.append(DefaultHelpContext);
    // Both lists are sorted so the table's order does not matter. A number listed twice in the
    // table still makes the lists differ in length.
    std::sort(expected.begin(), expected.end());
    QList<int> table = HelpContextNumbers();
    std::sort(table.begin(), table.end());
    QCOMPARE(table, expected);
    // A number nobody uses opens the default topic rather than nothing.
    QCOMPARE(HelpTopicUrl(12345), HelpTopicUrl(DefaultHelpContext));
}

void TestHelp::controlsCarryContextsWithTopics()
{
    MainRig rig;
    TFormAbout about;
    TFormAutostart autostart;
    TFormOSDWnd osdWindow(Platform::instance());
    TFormOSD osdDialog(osdWindow, rig.dialogs);
    QList<QWidget *> roots = {rig.window.get(), &about, &autostart, &osdWindow, &osdDialog};
    // Adds the top-level windows too, which may repeat roots already in the list; carried is a
    // set, so each number is counted once anyway.
    for (QWidget *window : QApplication::topLevelWidgets())
        roots.append(window); // the show windows, made by the session
    QSet<int> carried;
    for (QWidget *root : roots) {
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.append(root);
        for (QWidget *widget : widgets)
            if (const int context = widget->property("HelpContext").toInt())
                carried.insert(context);
    }
    for (int context : carried)
        QVERIFY2(designedContexts.contains(context), qPrintable(QString::number(context) + " has no topic"));
    // Every number is carried by a window or control.
    for (int context : designedContexts)
        QVERIFY2(carried.contains(context), qPrintable(QString::number(context) + " is carried by no control"));
}

void TestHelp::manualLinksAndPicturesResolve()
{
    QHelpEngineCore *engine = Engine();
    // The namespace is read from the file itself, so the check follows whatever namespace the
    // manual was built with.
    const QString space = QHelpEngineCore::namespaceName(builtHelpFile);
    const QList<QUrl> pages = engine->files(space, QString(), QStringLiteral("html"));
    // A lower bound on the page count, so that an empty file list cannot make the loop below pass
    // without checking anything.
    QVERIFY(pages.size() >= 14);
    // Captures the double-quoted value of every href or src attribute, whether it is a link or a
    // picture.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    int checked = 0;
    for (const QUrl &page : pages) {
        const QString html = QString::fromUtf8(engine->fileData(page));
        QVERIFY2(html.contains(QLatin1String("<h1>")), qPrintable(page.toString() + " has no title"));
        for (const QRegularExpressionMatch &match : reference.globalMatch(html)) {
            // Relative references such as "images/x.png" are resolved against the page's qthelp
            // URL. Absolute web links keep their http or https scheme and are skipped on the next
            // line.
            const QUrl target = page.resolved(QUrl(match.captured(1)));
            if (target.scheme() != QLatin1String("qthelp"))
                continue;
            const QByteArray data = engine->fileData(withoutFragment(target));
            QVERIFY2(!data.isEmpty(), qPrintable(page.fileName() + " refers to a missing " + match.captured(1)));
            if (target.hasFragment())
                QVERIFY2(data.contains("id=\"" + target.fragment().toUtf8() + "\""),
                         qPrintable(page.fileName() + " refers to a missing anchor " + match.captured(1)));
            ++checked;
        }
    }
    // Makes sure the regular expression really found references, rather than the loop passing with
    // nothing to check.
    QVERIFY(checked > 50);
}

void TestHelp::helpWindowOpensAtTopicWithHistory()
{
    AnsweredDialogs dialogs;
    HelpSystem help(builtHelpFile, dialogs);
    QVERIFY(help.Open(41100));
    HelpWindow *window = help.Window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Quillcast Lite Help"));
    QCOMPARE(window->CurrentPage(), HelpTopicUrl(41100));
    QVERIFY(window->Browser->toPlainText().contains(QStringLiteral("Transparent background")));

    QVERIFY(help.Open(44200));
    // A second Open reuses the same window and adds to its history, which enables Back; Back and
    // Forward then move between the two topics.
    QCOMPARE(help.Window(), window); // one window, reused
    QCOMPARE(window->CurrentPage(), HelpTopicUrl(44200));
    QVERIFY(window->ActionBack->isEnabled());
    window->ActionBack->trigger();
    QCOMPARE(window->CurrentPage(), HelpTopicUrl(41100));
    QVERIFY(window->ActionForward->isEnabled());
    window->ActionForward->trigger();
    QCOMPARE(window->CurrentPage(), HelpTopicUrl(44200));
    window->ActionHome->trigger();
    QCOMPARE(window->CurrentPage(), HelpTopicUrl(DefaultHelpContext));

    // Closed by the user, it comes back at the next request.
    window->close();
    QVERIFY(!window->isVisible());
    QVERIFY(help.Open(32000));
    QVERIFY(window->isVisible());
    QCOMPARE(window->CurrentPage(), HelpTopicUrl(32000));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestHelp::helpWindowHasContentsIndexAndSearch()
{
    AnsweredDialogs dialogs;
    HelpSystem help(builtHelpFile, dialogs);
    QVERIFY(help.Open(DefaultHelpContext));
    HelpWindow *window = help.Window();
    auto *contents = window->findChild<QHelpContentWidget *>(QStringLiteral("HelpContents"));
    QVERIFY(contents);
    // The contents and index models fill in the background, so these checks poll for up to ten
    // seconds instead of reading the model once.
    QTRY_VERIFY_WITH_TIMEOUT(contents->model()->rowCount() > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(contents->indexOf(HelpPageUrl(QStringLiteral("troubleshooting.html"))).isValid(), 10000);

    auto *index = window->findChild<QHelpIndexWidget *>(QStringLiteral("HelpIndex"));
    QVERIFY(index);
    QTRY_VERIFY_WITH_TIMEOUT(index->model()->rowCount() > 20, 10000);
    // The filter text should narrow the index to exactly one keyword. Activating it must then open
    // the page at its anchor, not just the page.
    window->IndexFilter->setText(QStringLiteral("XWayland"));
    QTRY_COMPARE_WITH_TIMEOUT(index->model()->rowCount(), 1, 10000);
    index->setCurrentIndex(index->model()->index(0, 0));
    index->activateCurrentItem();
    QCOMPARE(window->CurrentPage(), HelpPageUrl(QStringLiteral("troubleshooting.html#wayland")));

    // Full-text search over the manual: a word that only the character-set table holds.
    QHelpSearchEngine *search = help.Engine()->searchEngine();
    QVERIFY(search);
    // The spy is attached before the first search so that no searchingFinished signal is missed.
    QSignalSpy finished(search, &QHelpSearchEngine::searchingFinished);
    // Indexing runs in the background; a search asked for too early finds nothing, so ask until
    // the index answers.
    bool found = false;
    // Up to 40 attempts, each waiting at most ten seconds for the search to finish, with 250 ms
    // between attempts.
    for (int attempt = 0; attempt < 40 && !found; ++attempt) {
        search->search(QStringLiteral("Macedonian"));
        QVERIFY(finished.wait(10000));
        for (const QHelpSearchResult &result : search->searchResults(0, search->searchResultCount()))
            found = found || result.url().fileName() == QLatin1String("opening-files.html");
        if (!found)
            QTest::qWait(250);
    }
    QVERIFY(found);
}

void TestHelp::missingHelpFileGivesOneMessage_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<bool>("folder");
    // QByteArray() is null, while QByteArray("") is non-null but empty. Only non-null bytes are
    // written, so "no file" leaves the path absent and "empty file" writes a file of zero length.
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray("") << false;
    QTest::newRow("not a help file") << QByteArray("This is not a compiled manual.\n") << false;
    QTest::newRow("a folder") << QByteArray() << true;
}

void TestHelp::missingHelpFileGivesOneMessage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Help/QuillcastLiteHelp.qch"));
    // The Help folder is always made, so each row differs only in what sits at the path itself.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (folder)
        QDir().mkpath(path);
    else if (!bytes.isNull())
        WriteFile(dir, QStringLiteral("Help/QuillcastLiteHelp.qch"), bytes);

    AnsweredDialogs dialogs;
    HelpSystem help(path, dialogs);
    // A failed Open returns false, shows exactly one error naming the path, and creates no window.
    QVERIFY(!help.Open(41100));
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Error"));
    QCOMPARE(dialogs.messages[0].icon, IShellDialogs::Icon::Error);
    QVERIFY(dialogs.messages[0].text.contains(path));
    QVERIFY(!help.Window());
    // Asked again, it says so again, once.
    QVERIFY(!help.Open(0));
    QCOMPARE(dialogs.messages.size(), 2);
}

void TestHelp::helpCommandOpensDefaultTopic()
{
    MainRig rig;
    HelpSystem help(builtHelpFile, rig.dialogs);
    QVERIFY(rig.Show());
    // The Help menu command is bound to F1 and opens the default topic in the HelpSystem made just
    // above.
    QCOMPARE(rig.window->MenuHlp->shortcut(), QKeySequence(Qt::Key_F1));
    rig.window->MenuHlp->trigger();
    QVERIFY(help.Window() && help.Window()->isVisible());
    QCOMPARE(help.Window()->CurrentPage(), HelpTopicUrl(DefaultHelpContext));
    // The single entry point opens the same window at a context's topic.
    ShowHelpContext(23400);
    QCOMPARE(help.Window()->CurrentPage(), HelpTopicUrl(23400));
}

void TestHelp::whatsThisClickOpensTopicOfControl()
{
    MainRig rig;
    HelpSystem help(builtHelpFile, rig.dialogs);
    QVERIFY(rig.Show());
    QVERIFY(rig.Open(SampleFile()));
    rig.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));

    // Shift+F1 on a focused control enters What's This mode. The next click is taken as the query:
    // it leaves the mode and opens the clicked control's topic.
    QTest::keyClick(rig.window->EditStart1, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(rig.window->CheckBlend1, Qt::LeftButton);
    QVERIFY(!QWhatsThis::inWhatsThisMode());
    QVERIFY(help.Window() && help.Window()->isVisible());
    QCOMPARE(help.Window()->CurrentPage(), HelpTopicUrl(41100));

    // A control without a number of its own answers with its group's topic.
    rig.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    QTest::keyClick(rig.window->EditStart1, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QTest::mouseClick(rig.window->LabelFont1, Qt::LeftButton);
    QCOMPARE(help.Window()->CurrentPage(), HelpTopicUrl(23100));
}

void TestHelp::noContextHelpWhileSplashExists()
{
    MainRig rig;
    HelpSystem help(builtHelpFile, rig.dialogs);
    QVERIFY(rig.Show());
    // The splash is made here and deleted by hand below. Deleting it also clears
    // TFormSplash::Current, which is what lets help work again.
    auto *splash = new TFormSplash([] { return false; });
    QCOMPARE(TFormSplash::Current(), splash);
    rig.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    // While a splash exists, Shift+F1 does not enter What's This mode and ApplicationHelp opens no
    // window.
    QTest::keyClick(rig.window->EditStart1, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(!QWhatsThis::inWhatsThisMode());
    rig.window->ApplicationHelp(41100);
    QVERIFY(!help.Window());
    delete splash;
    QVERIFY(!TFormSplash::Current());
    rig.window->ApplicationHelp(41100);
    QVERIFY(help.Window() && help.Window()->isVisible());
    QCOMPARE(help.Window()->CurrentPage(), HelpTopicUrl(41100));
}

void TestHelp::dialogF1OpensItsTopic()
{
    AnsweredDialogs dialogs;
    HelpSystem help(builtHelpFile, dialogs);
    TFormAbout about;
    TFormAutostart autostart;
    // Of the three dialogs, only the autostart dialog gets its help hook assigned here. The other
    // two reach the help window by themselves.
    autostart.ShowHelp = ShowHelpContext; // as the program wires it
    TFormOSDWnd osdWindow(Platform::instance());
    TFormOSD osdDialog(osdWindow, dialogs);
    const QList<std::pair<QDialog *, int>> cases = {
        {&about, 32000}, {&autostart, 23500}, {&osdDialog, 23400}};
    for (const auto &[dialog, context] : cases) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::keyClick(dialog, Qt::Key_F1);
        QVERIFY(help.Window() && help.Window()->isVisible());
        QCOMPARE(help.Window()->CurrentPage(), HelpTopicUrl(context));
        // Each dialog is hidden before the next one is shown, so the F1 key goes to the intended
        // dialog. The one help window is moved to each dialog's topic in turn.
        dialog->hide();
    }
}

void TestHelp::homePageGoesToMakersSite()
{
    UrlRecorder recorder;
    // Both web schemes go to the recorder instead of the desktop browser; the handlers are removed
    // again at the end of the test.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    MainRig rig;
    rig.window->MenuHomepage->trigger();
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl(QStringLiteral("https://quillcast.org"))});
    QCOMPARE(QUrl(MakerHomePage).scheme(), QStringLiteral("https"));

    // A link out of the manual goes to the web browser too, and the page stays.
    HelpSystem help(builtHelpFile, rig.dialogs);
    QVERIFY(help.Open(32000));
    // An outside link set in the help browser is passed to the desktop handler as a second URL,
    // and the browser stays on the topic it was showing.
    help.Window()->Browser->setSource(QUrl(QStringLiteral("https://quillcast.org/downloads.php")));
    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(recorder.urls.last(), QUrl(QStringLiteral("https://quillcast.org/downloads.php")));
    QCOMPARE(help.Window()->CurrentPage(), HelpTopicUrl(32000));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
