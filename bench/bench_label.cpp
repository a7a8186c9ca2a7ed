// Cost of the subtitle label: a paint of an unchanged caption ("paint"), a new caption laid out,
// composed and painted ("build"), and one plain QPainter::drawText of the same text for scale.
// Run with QT_QPA_PLATFORM=offscreen (set here when missing).

#include "SubtitleLabel.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The two captions differ in text, so alternating them in BM_LabelBuild never sets the caption
// already shown.
const QStringList CaptionA = {QStringLiteral("This is a two-line subtitle,"),
                              QStringLiteral("<i>with italics</i> and a <font color=#ffff00>coloured</font> word")};
const QStringList CaptionB = {QStringLiteral("And here is the next one,"),
                              QStringLiteral("<i>in italics</i> with <font color=#00ffff>another</font> word")};
// The text of CaptionA with its tags dropped and its lines joined by a newline, for the plain
// drawText scale.
const QString PlainA = QStringLiteral("This is a two-line subtitle,\nwith italics and a coloured word");
const QSize Area(1280, 222);

// A window holding one label that fills Area, with outline, shadow and bottom placement on. Each
// paint renders it into the offscreen image target.
struct Scene {
    QWidget window;
    RSubtitleLabel2* label;
    QImage target{Area, QImage::Format_ARGB32_Premultiplied};

    // size is the font's point size, taken from the benchmark argument, so the outline radius
    // follows it.
    explicit Scene(int size) {
        window.resize(Area);
        label = new RSubtitleLabel2(&window);
        label->setGeometry(QRect(QPoint(0, 0), Area));
        label->SetTransparent(true);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(size);
        label->setFont(f);
        label->SetTextVAlignment(tlBottom);
        label->SetTextOutline(true);
        label->SetTextShadow(true);
        // The target is filled only once, and each paint draws over what the last one left.
        target.fill(Qt::black);
    }
    void paint() {
        QPainter p(&target);
        // An empty region renders the whole label. Only DrawChildren is passed, without
        // DrawWindowBackground, so no widget background is painted.
        label->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
};

void BM_LabelPaint(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    scene.label->SetTextCaption(CaptionA);
    // The first paint composes the caption, so the loop times only paints of an unchanged caption.
    scene.paint(); // composed once here
    for (auto _ : state)
        scene.paint();
    // For example, sizes 22, 50 and 90 give radii 1, 2 and 4. 50 / 20 = 2.5 rounds to the even 2,
    // and 90 / 20 = 4.5 rounds to 4.
    state.counters["radius"] = OutlineRadius(int(state.range(0)));
}

// The same caption without outline and shadow: what the stamps add to a paint.
void BM_LabelPaintNoOutline(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    scene.label->SetTextOutline(false);
    scene.label->SetTextShadow(false);
    scene.label->SetTextCaption(CaptionA);
    scene.paint();
    for (auto _ : state)
        scene.paint();
}

void BM_LabelBuild(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        // Each iteration sets a caption that differs from the last, so every paint includes a
        // fresh layout and composition.
        scene.label->SetTextCaption(flip ? CaptionA : CaptionB);
        scene.paint();
        flip = !flip;
    }
    state.counters["radius"] = OutlineRadius(int(state.range(0)));
}

void BM_PlainDrawText(benchmark::State& state) {
    QImage target(Area, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(int(state.range(0)));
    for (auto _ : state) {
        // The painter is created inside the loop, just as Scene::paint makes one for each paint.
        QPainter p(&target);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(QPoint(0, 0), Area), Qt::AlignHCenter | Qt::AlignBottom, PlainA);
    }
}

} // namespace

BENCHMARK(BM_LabelPaint)->Arg(22)->Arg(50)->Arg(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelPaintNoOutline)->Arg(22)->Arg(50)->Arg(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelBuild)->Arg(22)->Arg(50)->Arg(90)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDrawText)->Arg(22)->Arg(50)->Arg(90)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // A platform the user already set is kept. It has to be in place before QApplication is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication must exist before any Scene builds its widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
