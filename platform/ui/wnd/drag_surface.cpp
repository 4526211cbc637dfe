#include "platform/ui/wnd/drag_surface.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/wnd.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace vexa::ui {
namespace {

// Shows the layer over the window: the window paints first, then the layer is inverted into its pixels.
class OverlayWidget : public QWidget {
public:
    OverlayWidget(QWidget* parent, const QImage* layer) : QWidget(parent), m_layer(layer) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(0, 0, *m_layer);
    }

private:
    const QImage* m_layer;
};

} // namespace

DragSurface::DragSurface(CWnd* wnd) {
    QWidget* target = wnd && wnd->IsWindow() ? wnd->GetWidget() : nullptr;
    // Black inverts nothing, so an untouched layer leaves the window as it is.
    m_layer = std::make_unique<QImage>(target ? target->size() : QSize(), QImage::Format_RGB32);
    if (!m_layer->isNull())
        m_layer->fill(0);
    m_dc = std::make_unique<CDC>(m_layer.get());
    if (target && !m_layer->isNull()) {
        m_overlay = new OverlayWidget(target, m_layer.get());
        m_overlay->setGeometry(target->rect());
        m_overlay->raise();
        m_overlay->show();
    }
}

DragSurface::~DragSurface() {
    // The layer must outlive the widget that shows it.
    delete m_overlay.data();
    m_dc.reset();
}

void DragSurface::Flush() {
    if (m_overlay)
        m_overlay->update();
}

} // namespace vexa::ui
