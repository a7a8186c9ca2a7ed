// Quillcast Lite: subtitles over any video player.

#include "AppVersion.h"
#include "BundledFonts.h"
#include "CommandLine.h"
#include "QuillcastApp.h"
#include "SingleInstance.h"
#include "SplashWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

QString environment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    // Everything up to the hand-over runs without a display and without an application
    // object: --help, --version and a second copy work from a terminal with no DISPLAY.
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments.append(QFile::decodeName(argv[i]));
    const ProgramOptions options = ParseProgramOptions(rawArguments);
    switch (options.action) {
    case ProgramOptions::Action::Help:
        print(stdout, UsageText());
        return 0;
    case ProgramOptions::Action::Version:
        print(stdout, VersionText(AppVersion()));
        return 0;
    case ProgramOptions::Action::Unknown:
        print(stderr, QStringLiteral("quillcast-lite: unknown option %1\n\n").arg(options.unknown) + UsageText());
        return 2;
    case ProgramOptions::Action::Run:
        break;
    }

    // The colour key, the hot keys and the stacking rules need X11: in a Wayland session the
    // program runs on XWayland, unless the user chose a platform.
    const QString platform = PreferredPlatform(environment("QT_QPA_PLATFORM"), options.platform,
                                               environment("XDG_SESSION_TYPE"), environment("WAYLAND_DISPLAY"),
                                               environment("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());

    // One copy per user and display: a second one hands its file to the first and ends.
    const QString display = InstanceDisplay(
        options.platform.isEmpty() ? environment("QT_QPA_PLATFORM") : options.platform,
        options.display.isEmpty() ? environment("DISPLAY") : options.display, environment("WAYLAND_DISPLAY"));
    const QString runtimeDir = SingleInstance::DefaultRuntimeDir();
    const QStringList arguments = options.arguments;
    if (display.isEmpty()) {
        // No display to show on: a file can still go to a copy that runs on one.
        if (!arguments.isEmpty()
            && SingleInstance::SendHandOverToAny(runtimeDir,
                                                 BuildHandOverText(HandOverArguments(arguments, QDir::currentPath()))))
            return 0;
    }
    SingleInstance instance(runtimeDir, SingleInstance::InstanceName(display));
    if (!instance.TryAcquire()) {
        if (!arguments.isEmpty())
            instance.SendHandOver(BuildHandOverText(HandOverArguments(arguments, QDir::currentPath())));
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillcast Lite"));

    AppVersion();
    UseBundledFonts(); // before the splash, which writes in Tahoma too
    std::unique_ptr<QuillcastApp> quillcast;
    auto *splash = new TFormSplash([&quillcast] { return quillcast && quillcast->MainWindowReady(); });
    splash->ShowAtOnce();

    quillcast = std::make_unique<QuillcastApp>();
    QObject::connect(splash, &TFormSplash::Removed, [&quillcast] { quillcast->SplashRemoved(); });
    // Hand-overs run from the main event loop only (QApplication::exec's, one level deep).
    instance.MayHandle = [&quillcast] { return quillcast && MayReceiveHandOver(quillcast->MainWindow(), 1); };
    QObject::connect(&instance, &SingleInstance::HandOverReceived,
                     [&quillcast](const QString &text) { ReceiveHandOver(quillcast->MainWindow(), text); });
    instance.Listen();

    quillcast->Start(arguments);
    const int result = QApplication::exec();
    delete TFormSplash::Current();
    quillcast.reset();
    return result;
}
