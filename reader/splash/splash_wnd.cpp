#include "reader/splash/splash_wnd.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/messages.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <utility>

using namespace vexa::ui;

namespace {

CSplashWnd* g_splash = nullptr;

std::string& StatusText() {
    static std::string text = "Loading...";
    return text;
}

} // namespace

CSplashWnd::CSplashWnd() = default;

CSplashWnd::~CSplashWnd() {
    if (g_splash == this)
        g_splash = nullptr;
}

uint32_t CSplashWnd::BitmapIdForRunModel(int runModel) {
    switch (runModel) {
    case 0:
        return 3760;
    case 1:
        return 3759;
    case 2:
        return 3773;
    case 3:
    case 7:
        return 3783;
    case 5:
        return 6679;
    case 6:
        return 6886;
    default:
        return 256;
    }
}

bool CSplashWnd::ShowSplash(bool enabled, int runModel) {
    if (!enabled || g_splash)
        return g_splash != nullptr;
    auto* splash = new CSplashWnd;
    if (!splash->CreateSplashWindow(runModel)) {
        delete splash;
        return false;
    }
    g_splash = splash;
    // Where showing the window painted it already, a second paint would only repeat it.
    if (!splash->m_painted)
        splash->UpdateWindow();
    return true;
}

CSplashWnd* CSplashWnd::GetSplash() {
    return g_splash;
}

void CSplashWnd::HideSplash() {
    if (g_splash)
        g_splash->ShowWindow(SW_HIDE);
}

void CSplashWnd::DestroySplash() {
    if (g_splash)
        g_splash->DestroyWindow();
}

void CSplashWnd::SetStatusText(const std::string& text) {
    StatusText() = text;
    if (g_splash && g_splash->IsWindow()) {
        g_splash->Invalidate();
        g_splash->UpdateWindow();
    }
}

const std::string& CSplashWnd::GetStatusText() {
    return StatusText();
}

bool CSplashWnd::CreateSplashWindow(int runModel) {
    m_bitmap = Resources::Instance().LoadBitmap(BitmapIdForRunModel(runModel));
    if (m_bitmap.isNull())
        return false;
    // Titled before it is shown, so the title is not handed to a window already on screen.
    if (!Create(nullptr, CRect(0, 0, m_bitmap.width(), m_bitmap.height()), 0, WS_POPUP))
        return false;
    SetWindowText(kTitle);
    ShowWindow(SW_SHOW);
    return true;
}

QWidget* CSplashWnd::CreateWidget(QWidget* parent) {
    auto* w = new QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
    // The bitmap covers the whole window: no background is filled under it.
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setCursor(Resources::Instance().LoadCursor(IDC_ARROW));
    if (const QIcon icon = Resources::Instance().LoadIcon(kIconId); !icon.isNull())
        w->setWindowIcon(icon);
    return w;
}

int CSplashWnd::OnCreate() {
    CenterWindow();
    return 0;
}

void CSplashWnd::OnPaint() {
    m_painted = true;
    CDC dc(GetWidget());
    const int textHeight = -((8 * dc.GetDeviceCaps(LOGPIXELSY) + 36) / 72);
    dc.DrawImage(Composed(textHeight), CRect(0, 0, m_bitmap.width(), m_bitmap.height()));
}

const QImage& CSplashWnd::Composed(int textHeight) const {
    // The bitmap with the status text over it, composed once at the window's size and painted in one pass;
    // kept for the process, so a later splash with the same bitmap and text reuses it.
    struct Picture {
        qint64 bitmap = 0;
        std::string text;
        int textHeight = 0;
        QImage image;
    };
    static Picture picture;
    if (picture.image.isNull() || picture.bitmap != m_bitmap.cacheKey() || picture.text != StatusText() ||
        picture.textHeight != textHeight) {
        QImage image = m_bitmap.toImage();
        // Drawn straight onto the bitmap's own pixels; only a paletted one needs converting first.
        if (image.depth() < 24)
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            CDC dc(&image);
            LOGFONT lf;
            lf.SetFaceName("Arial");
            lf.lfHeight = textHeight;
            const CFont font(lf);
            const CFont old = dc.SelectObject(font);
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(kStatusTextPos.x, kStatusTextPos.y, StatusText());
            dc.SelectObject(old);
        }
        picture = {m_bitmap.cacheKey(), StatusText(), textHeight, std::move(image)};
    }
    return picture.image;
}

void CSplashWnd::OnDestroy() {
    if (g_splash == this)
        g_splash = nullptr;
    // The window is going; the object follows once the destroying call has returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
}
