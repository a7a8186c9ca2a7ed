#pragma once
// A subtitle label on a window whose background is the label's colour key, as in a show, and
// small helpers that read the rendered picture.

#include "SubtitleLabel.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>

struct LabelScene {
    QWidget window;
    RSubtitleLabel2* label;

    explicit LabelScene(int size = 30, QSize area = QSize(400, 160)) {
        window.resize(area);
        label = new RSubtitleLabel2(&window);
        label->setGeometry(QRect(QPoint(0, 0), area));
        label->SetTransparent(true);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(size);
        label->setFont(f);
        window.show();
        // repaint() paints at once only on an exposed window.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the test window was not exposed");
    }
    // Renders the label over its key-coloured background.
    QImage shot() {
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, label->TranspColor());
        window.setPalette(pal);
        return label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

inline QRect boundsOf(const QImage& img, const std::function<bool(QRgb)>& match) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (match(img.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

inline std::function<bool(QRgb)> exactly(QColor c) {
    const QRgb v = c.rgb() & 0xFFFFFFu;
    return [v](QRgb p) { return (p & 0xFFFFFFu) == v; };
}

inline int countOf(const QImage& img, const std::function<bool(QRgb)>& match) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += match(img.pixel(x, y)) ? 1 : 0;
    return n;
}
