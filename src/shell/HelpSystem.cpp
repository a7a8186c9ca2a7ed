// HelpSystem, the program's help: the compiled manual and the window that shows it.
#include "HelpSystem.h"

#include "HelpTopics.h"
#include "HelpWindow.h"
#include "ShellDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpSearchEngine>

namespace {
HelpSystem *currentHelp = nullptr;
}

HelpSystem::HelpSystem(const QString &helpFile, IShellDialogs &dialogs)
    : m_helpFile(helpFile), m_dialogs(dialogs), m_previous(currentHelp)
{
    currentHelp = this;
}

HelpSystem::~HelpSystem()
{
    // The window uses the engine's widgets: it goes first.
    m_window.reset();
    m_engine.reset();
    if (currentHelp == this)
        currentHelp = m_previous;
}

HelpSystem *HelpSystem::Current()
{
    return currentHelp;
}

QString HelpSystem::HelpFileIn(const QString &appDir)
{
    return appDir + QStringLiteral("Help/QuillcastLiteHelp.qch");
}

QString HelpSystem::MissingFileText(const QString &helpFile)
{
    return QStringLiteral("The help file could not be opened:\n%1\n\nInstall Quillcast Lite again, or build it "
                          "again, which compiles the manual.")
        .arg(QFileInfo(helpFile).absoluteFilePath());
}

bool HelpSystem::SetUpEngine(QString &problem)
{
    const QFileInfo file(m_helpFile);
    if (!file.isFile() || !file.isReadable()) {
        problem = QStringLiteral("missing");
        return false;
    }
    if (m_engine)
        return true;
    // The engine keeps its list of manuals and the search index in a collection file of its own;
    // a private folder keeps runs and copies of the program apart.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        problem = folder->errorString();
        return false;
    }
    auto engine = std::make_unique<QHelpEngine>(folder->filePath(QStringLiteral("QuillcastLiteHelp.qhc")));
    // Read-only by default; ours registers the manual in its own collection.
    engine->setReadOnly(false);
    engine->setUsesFilterEngine(true);
    if (!engine->setupData() || !engine->registerDocumentation(file.absoluteFilePath())) {
        problem = engine->error();
        return false;
    }
    // A file that registers but holds no manual of ours is as good as missing.
    if (engine->fileData(HelpTopicUrl(DefaultHelpContext)).isEmpty()) {
        problem = QStringLiteral("no default topic");
        return false;
    }
    // setupData again so that the contents and the index see the manual just registered.
    engine->setupData();
    engine->searchEngine()->reindexDocumentation();
    m_collectionDir = std::move(folder);
    m_engine = std::move(engine);
    return true;
}

bool HelpSystem::Open(int context)
{
    QString problem;
    if (!SetUpEngine(problem)) {
        m_dialogs.ShowMessage(QApplication::activeWindow(), IShellDialogs::Icon::Error, ErrorCaption,
                              MissingFileText(m_helpFile));
        return false;
    }
    if (!m_window)
        m_window = std::make_unique<HelpWindow>(*m_engine);
    m_window->ShowPage(HelpTopicUrl(context));
    return true;
}
