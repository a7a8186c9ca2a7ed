#include "ColorKeyShaper.h"

#include "ColorKeyMask.h"
#include "Platform.h"

#include <QBitmap>
#include <QChildEvent>
#include <QEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// The shape goes on the QWindow, not through QWidget::setMask: QWidget::grab() clips its
// rendering to the widget's own mask, so content that grew outside the old shape would never be
// seen again. QWindow::setMask gives the same native bounding shape without that feedback.
//
// An empty region clears a window mask, which would show the whole key-coloured window; a
// one-pixel rectangle just outside the window keeps the shape empty instead.
namespace {
const QRegion nothingVisible(-1, -1, 1, 1);
}

ColorKeyShaper::ColorKeyShaper(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("ColorKeyShaper"));
    watch(window);
}

ColorKeyShaper *ColorKeyShaper::of(QWidget *window)
{
    if (!window)
        return nullptr;
    if (auto *existing = window->findChild<ColorKeyShaper *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ColorKeyShaper(window);
}

void ColorKeyShaper::setKeyColor(const QColor &key)
{
    if (key == m_key)
        return;
    m_key = key;
    if (m_enabled)
        refresh();
}

void ColorKeyShaper::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled) {
        refresh();
    } else {
        clearShape();
    }
}

void ColorKeyShaper::setInputOnly(bool inputOnly)
{
    if (inputOnly == m_inputOnly)
        return;
    clearShape();
    m_inputOnly = inputOnly;
    if (m_enabled)
        refresh();
}

void ColorKeyShaper::clearShape()
{
    m_visible = QRegion();
    if (QWindow *handle = m_window->windowHandle()) {
        if (m_inputOnly)
            Platform::instance().clearInputShape(m_window);
        else
            handle->setMask(QRegion());
    }
    m_shapedWindow = nullptr;
    m_shapedId = 0;
}

void ColorKeyShaper::refresh()
{
    m_refreshPending = false;
    if (!m_enabled || (!m_key.isValid() && !m_inputOnly))
        return;

    ++m_refreshCount;
    if (!m_known.empty()) {
        QRegion visible;
        for (const KnownShape &known : m_known)
            if (known.painter && known.painter->isVisible())
                visible += known.region().translated(known.painter->mapTo(m_window, QPoint(0, 0)));
        apply(visible);
        return;
    }

    m_grabbing = true; // grab() paints every child; those paints must not schedule another refresh
    QImage picture = m_window->grab().toImage();
    m_grabbing = false;
    if (picture.size() != m_window->size()) // high-DPI: the shape is in device-independent pixels
        picture = picture.scaled(m_window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);

    const QRegion visible = m_inputOnly ? QRegion(QBitmap::fromImage(picture.createAlphaMask()))
                                        : colorKeyRegion(picture, m_key.rgb());
    apply(visible);
}

void ColorKeyShaper::apply(const QRegion &visible)
{
    QWindow *handle = m_window->windowHandle();
    const WId id = m_window->internalWinId();
    if (handle == m_shapedWindow && id == m_shapedId && visible == m_visible)
        return;
    m_visible = visible;
    if (!handle)
        return; // applied once the window exists (Show / WinIdChange)
    if (m_inputOnly)
        Platform::instance().setInputShape(m_window, visible); // empty: every click goes through
    else
        handle->setMask(visible.isEmpty() ? nothingVisible : visible);
    m_shapedWindow = handle;
    m_shapedId = id;
}

void ColorKeyShaper::scheduleRefresh()
{
    if (m_refreshPending || m_grabbing || !m_enabled)
        return;
    m_refreshPending = true;
    // After the paint has finished, and once for a burst of paints.
    QTimer::singleShot(0, this, &ColorKeyShaper::refresh);
}

void ColorKeyShaper::setKnownShape(QWidget *painter, std::function<QRegion()> region)
{
    m_known.push_back({painter, std::move(region)});
    if (m_enabled)
        scheduleRefresh();
}

void ColorKeyShaper::watch(QObject *object)
{
    // Only what paints inside this window: a child window (a popup menu) has its own surface.
    if (!object->isWidgetType() || (object != m_window && static_cast<QWidget *>(object)->isWindow()))
        return;
    object->installEventFilter(this);
    for (QObject *child : object->children())
        watch(child);
}

bool ColorKeyShaper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == m_window || !static_cast<QWidget *>(watched)->isWindow())
            scheduleRefresh();
        break;
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::Show:
    case QEvent::WinIdChange:
        // A new or re-created native window has no shape yet: set it before it is mapped.
        if (watched == m_window && m_enabled) {
            m_shapedWindow = nullptr;
            m_shapedId = 0;
            refresh();
        }
        break;
    case QEvent::Resize:
        if (watched == m_window)
            scheduleRefresh();
        break;
    default:
        break;
    }
    return false;
}

void setWindowColorKey(QWidget *window, bool enabled, const QColor &key)
{
    ColorKeyShaper *shaper = ColorKeyShaper::of(window);
    if (!shaper)
        return;
    if (enabled)
        shaper->setKeyColor(key);
    shaper->setEnabled(enabled);
}
