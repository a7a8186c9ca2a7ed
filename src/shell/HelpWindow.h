// HelpWindow, the window that shows the manual.
#pragma once
// The help viewer: contents, index and full-text search at the left, the page at the right,
// Back, Forward and Home above it. It reads the compiled help file through Qt's help engine.
// The on-top rules of the other windows find it by its caption.

#include <QMainWindow>
#include <QTextBrowser>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

// Shows pages of the compiled help file; links out of the manual go to the web browser.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine &engine, QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    QHelpEngine &m_engine;
    bool m_placed = false;
};

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Quillcast Lite Help");

    // engine: set up, with the manual registered; it outlives the window.
    explicit HelpWindow(QHelpEngine &engine, QWidget *parent = nullptr);

    // Shows the page at this address inside the help file, and the window if it was hidden.
    void ShowPage(const QUrl &url);
    QUrl CurrentPage() const;

    HelpBrowser *Browser = nullptr;
    QTabWidget *Tabs = nullptr;
    QLineEdit *IndexFilter = nullptr;
    QAction *ActionBack = nullptr;
    QAction *ActionForward = nullptr;
    QAction *ActionHome = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    QWidget *CreateContentsTab();
    QWidget *CreateIndexTab();
    QWidget *CreateSearchTab();
    void UnblockFromModal();

    QHelpEngine &m_engine;
    bool m_placed = false;
};
