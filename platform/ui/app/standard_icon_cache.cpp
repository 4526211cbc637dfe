#include "platform/ui/app/standard_icon_cache.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <map>
#include <tuple>

namespace vexa::ui {
namespace {

class IconKeepingStyle : public QProxyStyle {
public:
    explicit IconKeepingStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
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

    void polish(QApplication* app) override {
        m_icons.clear();
        QProxyStyle::polish(app);
    }

private:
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
