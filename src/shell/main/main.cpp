// Quillcast Lite: subtitles over any video player.

#include "AppVersion.h"
#include "CommandLine.h"
#include "QuillcastApp.h"
#include "SingleInstance.h"
#include "SplashWindow.h"

#include <QApplication>
#include <QDir>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillcast Lite"));
    const QStringList arguments = QApplication::arguments().mid(1);

    // One copy per user: a second one hands its file to the first and ends.
    SingleInstance instance;
    if (!instance.TryAcquire()) {
        if (!arguments.isEmpty())
            instance.SendHandOver(BuildHandOverText(HandOverArguments(arguments, QDir::currentPath())));
        return 0;
    }

    AppVersion();
    std::unique_ptr<QuillcastApp> quillcast;
    auto *splash = new TFormSplash([&quillcast] { return quillcast && quillcast->MainWindowReady(); });
    splash->ShowAtOnce();

    quillcast = std::make_unique<QuillcastApp>();
    QObject::connect(splash, &TFormSplash::Removed, [&quillcast] { quillcast->SplashRemoved(); });
    QObject::connect(&instance, &SingleInstance::HandOverReceived,
                     [&quillcast](const QString &text) { ReceiveHandOver(quillcast->MainWindow(), text); });
    instance.Listen();

    quillcast->Start(arguments);
    const int result = QApplication::exec();
    delete TFormSplash::Current();
    quillcast.reset();
    return result;
}
