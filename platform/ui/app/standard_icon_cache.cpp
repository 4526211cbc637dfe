#include "platform/ui/app/standard_icon_cache.h"

#include "platform/ui/app/drawn_control_cache.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <cstddef>
#include <map>
#include <string>
#include <tuple>

namespace vexa::ui {
namespace {

class IconKeepingStyle : public QProxyStyle {
public:
    explicit IconKeepingStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // What Qt's styles build a standard icon from: the layout direction (the option's, else the
        // application's), the icon theme, the pixel ratio of the widget's screen and the palette. Widgets
        // pass an option made from themselves; of it only the direction counts.
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        const qreal ratio = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
        Key key{which, direction, ratio, QIcon::themeName(), QGuiApplication::palette().cacheKey()};
        if (auto it = m_icons.find(key); it != m_icons.end())
            return it->second;
        QIcon icon = QProxyStyle::standardIcon(which, option, widget);
        m_icons.emplace(std::move(key), icon);
        return icon;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
        if (element != CE_ToolBar || !bar || !KeepsDrawings()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The base style bevels only the bars of a main window.
        const bool bevelled = !widget || qobject_cast<const QMainWindow*>(widget->parentWidget());
        const int fields[] = {bar->toolBarArea,
                              bar->positionOfLine,
                              bar->positionWithinLine,
                              int(bar->features),
                              bar->lineWidth,
                              bar->midLineWidth,
                              bevelled};
        m_drawings.Draw(DrawingKey(element, *option, fields), option->rect, painter,
                        [&](QPainter* p) { QProxyStyle::drawControl(element, option, p, widget); });
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !slider || !KeepsDrawings()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const int fields[] = {int(slider->subControls), int(slider->activeSubControls),
                              slider->orientation,      slider->minimum,
                              slider->maximum,          slider->sliderPosition,
                              slider->sliderValue,      slider->singleStep,
                              slider->pageStep,         slider->upsideDown};
        m_drawings.Draw(DrawingKey(0x10000 | control, *option, fields), option->rect, painter,
                        [&](QPainter* p) { QProxyStyle::drawComplexControl(control, option, p, widget); });
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Docks and tabs move at once, without sliding; with no duration the main window also sets its bars'
        // geometry directly instead of through an animation per widget on every layout.
        if (hint == SH_Widget_Animation_Duration)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void polish(QApplication* app) override {
        m_icons.clear();
        m_drawings.Clear();
        QProxyStyle::polish(app);
    }

private:
    // Which base style's drawings are known to depend on their option alone.
    bool KeepsDrawings() const {
        const QStyle* base = baseStyle();
        return base && base->name() == QLatin1String("fusion");
    }

    template <std::size_t N>
    static std::string DrawingKey(int element, const QStyleOption& option, const int (&fields)[N]) {
        const qint64 head[] = {element, qint64(option.state), option.direction, option.palette.cacheKey()};
        std::string key(reinterpret_cast<const char*>(head), sizeof head);
        key.append(reinterpret_cast<const char*>(fields), sizeof fields);
        return key;
    }

    mutable DrawnControlCache m_drawings;

    using Key = std::tuple<int, Qt::LayoutDirection, qreal, QString, qint64>;
    mutable std::map<Key, QIcon> m_icons;
};

} // namespace

QStyle* StandardIconCacheStyle() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QStyle* current = QApplication::style();
    return dynamic_cast<IconKeepingStyle*>(current) ? current : nullptr;
}

void CacheStandardIcons() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || StandardIconCacheStyle())
        return;
    // The proxy takes the current style as its base (and owns it from now on).
    QApplication::setStyle(new IconKeepingStyle(QApplication::style()));
}

} // namespace vexa::ui
