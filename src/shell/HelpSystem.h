// HelpSystem, the program's help: the compiled manual and the window that shows it.
#pragma once
// The help file "Help/QuillcastLiteHelp.qch" beside the program is read through Qt's help
// engine, whose collection lives in a private temporary folder for the life of the program. The
// help window is made on the first request and kept, hidden, when the user closes it.
// The program has one help system; the single entry point for the other windows is
// ShowHelpContext (HelpContext.h).

#include <QString>
#include <QTemporaryDir>

#include <memory>

class HelpWindow;
class IShellDialogs;
class QHelpEngine;
class QWidget;

class HelpSystem {
public:
    // helpFile: the compiled manual; dialogs: where the missing-file message is shown.
    HelpSystem(const QString &helpFile, IShellDialogs &dialogs);
    ~HelpSystem();
    HelpSystem(const HelpSystem &) = delete;
    HelpSystem &operator=(const HelpSystem &) = delete;

    // The help system of the program: the one made last and still alive, or null.
    static HelpSystem *Current();

    // The manual beside a program in the folder appDir (with its trailing separator).
    static QString HelpFileIn(const QString &appDir);

    // Opens the help window at the topic of a context number. When the help file is missing or
    // cannot be read, says so in one message box and returns false.
    bool Open(int context);

    // The help window once made (it may be hidden); null before the first successful Open.
    HelpWindow *Window() const { return m_window.get(); }
    const QString &HelpFile() const { return m_helpFile; }
    // The help engine over the manual; null before the first successful Open.
    QHelpEngine *Engine() const { return m_engine.get(); }

    static inline const QString ErrorCaption = QStringLiteral("Error");
    // The message for a help file that is missing or unreadable.
    static QString MissingFileText(const QString &helpFile);

private:
    bool SetUpEngine(QString &problem);

    QString m_helpFile;
    IShellDialogs &m_dialogs;
    std::unique_ptr<QTemporaryDir> m_collectionDir;
    std::unique_ptr<QHelpEngine> m_engine;
    std::unique_ptr<HelpWindow> m_window;
    HelpSystem *m_previous = nullptr;
};
