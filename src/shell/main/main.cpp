// Quillcast Lite: subtitles over any video player.

#include "QuillcastApp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillcast Lite"));
    QuillcastApp quillcast;
    quillcast.Start(QApplication::arguments().mid(1));
    return QApplication::exec();
}
