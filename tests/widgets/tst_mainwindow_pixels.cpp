// The main window's controls drawn whole in the application style at the default font: every
// control at least as large as its size hint and still at its designed place, the radio items
// inside their group's frame, the start scroll bar's thumb without a page, and the font label
// naming the face that really draws.
#include "tst_mainwindow_rig.h"

#include "BundledFonts.h"
#include "FormControls.h"
#include "SubtitleLabel.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// What a control needs to be drawn whole, judged by its kind.
QSize Needed(const QWidget *widget)
{
    if (qobject_cast<const QAbstractButton *>(widget))
        return widget->sizeHint();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
    return widget->minimumSizeHint().expandedTo(QSize(0, 0));
}

QString Name(const QWidget *widget)
{
    QString text = widget->property("text").toString() + widget->property("title").toString();
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), text);
}

} // namespace

class TestMainWindowPixels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietPlatformWarnings(); }
    void init()
    {
        rig = std::make_unique<MainRig>();
        QVERIFY(rig->Show());
        QVERIFY(rig->Open(SampleFile()));
    }
    void cleanup() { rig.reset(); }

    void everyControlWholeAtItsPlace();
    void radioItemsInsideTheirFrame();
    void startScrollBarHasNoPage();
    void fontLabelNamesTheDrawnFace();

private:
    TFormQCMain *w() const { return rig->window.get(); }
    std::unique_ptr<MainRig> rig;
};

void TestMainWindowPixels::everyControlWholeAtItsPlace()
{
    int checked = 0;
    const QList<QWidget *> widgets = w()->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        const QVariant property = widget->property("DesignedGeometry");
        if (!property.isValid())
            continue;
        ++checked;
        const QRect designed = property.toRect();
        const QRect g = widget->geometry();
        const QSize need = Needed(widget);
        const QString what = Name(widget) + QStringLiteral(" at %1,%2 %3x%4, needs %5x%6")
                                                .arg(g.x())
                                                .arg(g.y())
                                                .arg(g.width())
                                                .arg(g.height())
                                                .arg(need.width())
                                                .arg(need.height());
        QVERIFY2(g.width() >= need.width() && g.height() >= need.height(), qPrintable(what));
        // At its designed place: the same left edge (a right-aligned label: right edge), the
        // same middle line, and no larger than it needs.
        const auto *label = qobject_cast<const QLabel *>(widget);
        if (label && label->alignment().testFlag(Qt::AlignRight))
            QVERIFY2(g.right() == designed.right(), qPrintable(what));
        else
            QVERIFY2(g.left() == designed.left(), qPrintable(what));
        QVERIFY2(qAbs(g.center().y() - designed.center().y()) <= 1, qPrintable(what));
        QVERIFY2(g.width() == std::max(designed.width(), need.width()), qPrintable(what));
        QVERIFY2(g.height() == std::max(designed.height(), need.height()), qPrintable(what));
        // Not cut by its parent (the plain panel that holds the groups draws nothing itself).
        if (widget->metaObject() != &QWidget::staticMetaObject)
            QVERIFY2(widget->parentWidget()->rect().contains(g), qPrintable(what));
    }
    QVERIFY2(checked >= 27, qPrintable(QString::number(checked)));
}

void TestMainWindowPixels::radioItemsInsideTheirFrame()
{
    TRadioGroup *group = w()->RadioPos1;
    const QRect items = group->ItemsRect();
    // The frame starts half a line down; the items sit below the title, inside the frame.
    QVERIFY(items.top() >= group->fontMetrics().height());
    QVERIFY(items.bottom() < group->height() - 1);
    for (int i = 0; i < 2; ++i) {
        const QRadioButton *item = group->Item(i);
        QVERIFY2(items.contains(item->geometry()), qPrintable(Name(item)));
        QVERIFY2(item->height() >= item->sizeHint().height(), qPrintable(Name(item)));
        QVERIFY2(item->width() >= item->sizeHint().width(), qPrintable(Name(item)));
    }
}

void TestMainWindowPixels::startScrollBarHasNoPage()
{
    auto *bar = qobject_cast<TNoPageScrollBar *>(w()->ScrollStart1);
    QVERIFY(bar);
    QCOMPARE(bar->maximum(), 10);
    // The thumb keeps the style's smallest length, whatever the large step.
    const QRect thumb = bar->ThumbRect();
    QVERIFY2(thumb.width() <= 3 * bar->height(), qPrintable(QString::number(thumb.width())));
    QVERIFY(thumb.width() < bar->width() / 4);
    // The large step still moves by 10.
    bar->setValue(0);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(bar->value(), 10);
}

void TestMainWindowPixels::fontLabelNamesTheDrawnFace()
{
    // The window is written in Tahoma: installed, or Wine's metric-compatible face from Debian.
    if (QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        QCOMPARE(QFontInfo(w()->font()).family(), QStringLiteral("Tahoma"));
    const QString label = w()->LabelFont1->text();
    QVERIFY2(label.startsWith(QStringLiteral("Font: %1 / ").arg(DrawnFamily(w()->FontDialog1.Name))), qPrintable(label));
    QCOMPARE(DrawnFamily(w()->FontDialog1.Name), QFontInfo(w()->LabelExmp1->font()).family());
}

QTEST_MAIN(TestMainWindowPixels)
#include "tst_mainwindow_pixels.moc"
