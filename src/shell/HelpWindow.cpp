// HelpWindow, the window that shows the manual.
#include "HelpWindow.h"

#include "HelpTopics.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QSplitter>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

// The engine is held by reference and must outlive the browser.
HelpBrowser::HelpBrowser(QHelpEngine &engine, QWidget *parent) : QTextBrowser(parent), m_engine(engine)
{
    // Links are followed inside the browser; doSetSource sends web and mail addresses to the
    // desktop instead.
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Pages, pictures and style sheets of the compiled manual come from the engine; any other
    // scheme falls back to QTextBrowser's own loading.
    if (name.scheme() == QLatin1String("qthelp"))
        return m_engine.fileData(name);
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    // Addresses outside the manual (the maker's site) belong in the web browser.
    if (name.scheme() == QLatin1String("http") || name.scheme() == QLatin1String("https")
        || name.scheme() == QLatin1String("mailto")) {
        // Returning here leaves the shown page and the history as they were.
        QDesktopServices::openUrl(name);
        return;
    }
    QTextBrowser::doSetSource(name, type);
}

HelpWindow::HelpWindow(QHelpEngine &engine, QWidget *parent) : QMainWindow(parent), m_engine(engine)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(Caption);
    // Closing only hides it: the next request finds it with its history.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Closing the main window ends the program even while the manual is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Browser = new HelpBrowser(engine, this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("HelpTabs"));
    Tabs->addTab(CreateContentsTab(), QStringLiteral("&Contents"));
    Tabs->addTab(CreateIndexTab(), QStringLiteral("&Index"));
    Tabs->addTab(CreateSearchTab(), QStringLiteral("&Search"));

    auto *splitter = new QSplitter(this);
    splitter->addWidget(Tabs);
    splitter->addWidget(Browser);
    // Only the browser takes extra width on resize; the start split 270 + 630 fills the 900-pixel
    // width set below.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 630});
    setCentralWidget(splitter);

    QToolBar *bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ActionBack = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    ActionBack->setShortcut(QKeySequence::Back);
    ActionForward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"));
    ActionForward->setShortcut(QKeySequence::Forward);
    ActionHome = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Home"));
    // Both stay off until the browser reports history through the signals connected below.
    ActionBack->setEnabled(false);
    ActionForward->setEnabled(false);
    connect(ActionBack, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(ActionForward, &QAction::triggered, Browser, &QTextBrowser::forward);
    // Home goes through ShowPage, so it also raises and shows the window.
    connect(ActionHome, &QAction::triggered, this, [this] { ShowPage(HelpTopicUrl(DefaultHelpContext)); });
    connect(Browser, &QTextBrowser::backwardAvailable, ActionBack, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ActionForward, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        // The contents follow the page on show, wherever the page came from.
        QHelpContentWidget *contents = m_engine.contentWidget();
        const QModelIndex item = contents->indexOf(url);
        // A page the contents tree has no entry for leaves the selection as it was.
        if (item.isValid())
            contents->setCurrentIndex(item);
    });

    resize(900, 640);
}

QWidget *HelpWindow::CreateContentsTab()
{
    QHelpContentWidget *contents = m_engine.contentWidget();
    contents->setObjectName(QStringLiteral("HelpContents"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::ShowPage);
    // The tree opens fully once it is built: the manual is short.
    connect(m_engine.contentModel(), &QHelpContentModel::contentsCreated, contents, &QTreeView::expandAll);
    return contents;
}

QWidget *HelpWindow::CreateIndexTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    IndexFilter = new QLineEdit(page);
    IndexFilter->setObjectName(QStringLiteral("HelpIndexFilter"));
    IndexFilter->setPlaceholderText(QStringLiteral("Type a word to look for"));
    IndexFilter->setClearButtonEnabled(true);
    QHelpIndexWidget *index = m_engine.indexWidget();
    index->setObjectName(QStringLiteral("HelpIndex"));
    layout->addWidget(IndexFilter);
    layout->addWidget(index);
    // Each keystroke narrows the keyword list; Return opens the item currently selected.
    connect(IndexFilter, &QLineEdit::textChanged, index, [index](const QString &text) { index->filterIndices(text); });
    connect(IndexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &document, const QString &) { ShowPage(document.url); });
    // A keyword can point at several pages; the first one is shown, and an empty list opens
    // nothing.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &documents, const QString &) {
                if (!documents.isEmpty())
                    ShowPage(documents.first().url);
            });
    return page;
}

QWidget *HelpWindow::CreateSearchTab()
{
    QHelpSearchEngine *search = m_engine.searchEngine();
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    QHelpSearchQueryWidget *query = search->queryWidget();
    query->setObjectName(QStringLiteral("HelpSearchQuery"));
    QHelpSearchResultWidget *results = search->resultWidget();
    results->setObjectName(QStringLiteral("HelpSearchResults"));
    layout->addWidget(query);
    layout->addWidget(results, 1);
    // The search runs only when the query widget asks, with its current input; results fill the
    // result widget, whose links open through ShowPage.
    connect(query, &QHelpSearchQueryWidget::search, search,
            [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::ShowPage);
    return page;
}

void HelpWindow::ShowPage(const QUrl &url)
{
    // Setting the same address again is skipped, so a repeated request neither reloads nor adds to
    // the history.
    if (Browser->source() != url)
        Browser->setSource(url);
    if (!isVisible()) {
        // Opened the first time centred on the screen of the window that asked; later where the
        // user left it.
        if (!m_placed) {
            const QWidget *asking = QApplication::activeWindow();
            // With no active window, the primary screen is used.
            const QScreen *screen = asking ? asking->screen() : QGuiApplication::primaryScreen();
            if (screen)
                move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
            // Marked even when no screen was found, so later shows keep the position the user gave
            // it.
            m_placed = true;
        }
        show();
    }
    // A minimized window is restored before raising and activating, so each request brings the
    // manual to the front.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

QUrl HelpWindow::CurrentPage() const
{
    return Browser->source();
}

bool HelpWindow::event(QEvent *event)
{
    // Sent when a modal window blocks this one; the transient link is made before the base class
    // handles the event.
    if (event->type() == QEvent::WindowBlocked)
        UnblockFromModal();
    return QMainWindow::event(event);
}

// A modal dialog (the about box, the OSD or autostart dialog) would keep the reader out of the
// help it opened. As a transient of that dialog, the help window takes input while the dialog
// waits, as a dialog's own child window would.
void HelpWindow::UnblockFromModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    // Nothing to do without a modal window, when this window is itself modal, or while either has
    // no native window yet.
    if (!modal || modal == this || !modal->windowHandle() || !windowHandle())
        return;
    windowHandle()->setTransientParent(modal->windowHandle());
}
