#pragma once
// The standard icons of stock widgets (a toolbar's extension arrow, the buttons of a document window, a
// pane or a menu bar) come from the application style, which builds each one anew from image data on every
// request, once for every such widget made. A style put in front of the application's style keeps each icon
// it hands out, so the image data is read once per process. With the stock style it also keeps what it draws
// for toolbars' backgrounds and scroll bars (see drawn_control_cache.h), which it otherwise redraws with
// gradients on every paint. Widgets do not animate (docks and tabs move at once). Every other answer, and
// every pixel shown, stays the base style's.

class QStyle;

namespace vexa::ui {

// Puts the keeping style in front of the application's style, once; nothing without a widget application.
void CacheStandardIcons();
// The style in front of the application's style when CacheStandardIcons put it there, else null.
QStyle* StandardIconCacheStyle();

} // namespace vexa::ui
