// Writes pictures of the subtitle label to a folder: a two-line caption with italics and a
// coloured word, in both markup dialects, on the colour key and keyed over a photo-like picture.
// Usage: label-demo FOLDER

#include "SubtitleLabel.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>

namespace {

const QSize Area(960, 200);

// A smooth two-colour sky with grain, like a film frame.
QImage photoLike() {
    QImage img(Area, QImage::Format_RGB32);
    QRandomGenerator rng(2024);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double t = double(x) / img.width(), u = double(y) / img.height();
            const int grain = int(rng.bounded(41)) - 20;
            const int r = qBound(0, int(40 + 180 * t * (1 - u)) + grain, 255);
            const int g = qBound(0, int(90 + 120 * u) + grain, 255);
            const int b = qBound(0, int(200 - 120 * t) + grain, 255);
            img.setPixel(x, y, qRgb(r, g, b));
        }
    return img;
}

// What the subtitle window shows: the label over its key-coloured background.
QImage onKey(RSubtitleLabel2& label, QWidget& window) {
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, label.TranspColor());
    window.setPalette(pal);
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the viewer sees once the key colour is cut away: the film wherever the key was.
QImage keyedOver(const QImage& shown, const QImage& film, QRgb key) {
    QImage out = film.copy();
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != (key & 0xFFFFFFu))
                out.setPixel(x, y, shown.pixel(x, y));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: label-demo FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "label-demo: cannot create %s\n", argv[1]);
        return 1;
    }

    QWidget window;
    window.resize(Area);
    RSubtitleLabel2 label(&window);
    label.setGeometry(QRect(QPoint(0, 0), Area));
    label.SetTransparent(true);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(34);
    label.setFont(font);
    label.SetFontColor(Qt::white);
    label.SetTextOutlineColor(Qt::black);
    label.SetTextShadowColor(QColor(0x80, 0x80, 0x80));
    label.SetTextOutline(true);
    label.SetTextShadow(true);
    label.SetTextVAlignment(tlBottom);

    struct Sample {
        const char* name;
        quint8 type;
        QStringList caption;
    };
    const Sample samples[] = {
        {"tags", MarkupTags,
         {QStringLiteral("Quillcast <i>shows subtitles</i>"),
          QStringLiteral("over <font color=#ffd000>any</font> film")}},
        {"braces", MarkupBraces, {QStringLiteral("{y:i}Quillcast shows subtitles|over {c:$00D0FF}any{c:$FFFFFF} film")}},
    };
    const QImage film = photoLike();
    bool ok = true;
    for (const Sample& s : samples) {
        label.FType = s.type;
        label.SetTextCaption(s.caption);
        const QImage shown = onKey(label, window);
        ok &= shown.save(QStringLiteral("%1/%2_on_key.png").arg(folder, s.name));
        ok &= keyedOver(shown, film, label.TranspColor().rgb())
                  .save(QStringLiteral("%1/%2_over_film.png").arg(folder, s.name));
    }
    // The same look without a shadow, where the outline meets the film all around.
    label.SetTextShadow(false);
    label.FType = MarkupTags;
    label.SetTextCaption(samples[0].caption);
    ok &= keyedOver(onKey(label, window), film, label.TranspColor().rgb())
              .save(QStringLiteral("%1/tags_outline_only_over_film.png").arg(folder));
    if (!ok) {
        std::fprintf(stderr, "label-demo: could not write the pictures\n");
        return 1;
    }
    return 0;
}
