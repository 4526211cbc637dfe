/*
 * Loads a picture from a file, a resource or memory into an off-screen bitmap and, for a GIF of
 * several frames, plays it there. The other loaders pass their bytes to the memory overload, which
 * unloads the old picture, keeps either one still or a list of decoded frames, and has PrepareDC
 * make the bitmap. Draw paints the still or starts a loop: ShowFrame paints a frame and sets the
 * timer, then OnTimer disposes of that frame and shows the next. OnPaint only copies the bitmap,
 * so a change to it needs an Invalidate to show.
 */
#include "guitoolkit/controls/picture_ex.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/image.h"

#include <log4cpp/Category.hh>

#include <QPainter>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

constexpr uint32_t kFrameTimer = 1;

QColor ToQColor(vexa::ui::COLORREF c) {
    return QColor(vexa::ui::GetRValue(c), vexa::ui::GetGValue(c), vexa::ui::GetBValue(c));
}

// A picture the image layer reads, or a null image. GIF data is read as version 89a whatever its version
// bytes say, since they play no part in the format here.
QImage Decode(const uint8_t* data, size_t size) {
    std::vector<uint8_t> gif;
    // The version is overwritten in a copy because the caller's data is const: "GIF87a" becomes
    // "GIF89a", with the size unchanged. The size test comes first, so shorter data is not read
    // past its end.
    if (size >= 6 && std::memcmp(data, "GIF", 3) == 0) {
        gif.assign(data, data + size);
        std::memcpy(gif.data() + 3, "89a", 3);
        data = gif.data();
    }
    vexa::ui::Image image(data, size);
    if (image.GetLastStatus() != vexa::ui::Ok || image.GetWidth() == 0 || image.GetHeight() == 0)
        return {};
    return image.ToQImage();
}

} // namespace

void CPictureEx::LogPlaying(const char* what) const {
    // The frames play on the main thread; its id marks where the animation runs.
    std::ostringstream id;
    id << std::this_thread::get_id();
    log4cpp::Category::getInstance("gui").info(std::string(what) + id.str());
}

CPictureEx::~CPictureEx() {
    // Unloading stops the frame timer, which needs the window, so it comes before the window is
    // released.
    UnLoad();
    ReleaseWindow();
}

bool CPictureEx::Load(const char* fileName) {
    if (!fileName)
        return false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return false;
    return Load(bytes.data(), bytes.size());
}

bool CPictureEx::Load(const char* resourceName, const char* resourceType) {
    if (!resourceName || !resourceType)
        return false;
    const auto bytes = vexa::ui::Resources::Instance().LoadData(resourceType, resourceName);
    if (!bytes) {
        UnLoad();
        return false;
    }
    return Load(bytes->data(), bytes->size());
}

bool CPictureEx::Load(uint32_t resourceId, const char* resourceType) {
    // Sixteen characters are enough: the sign, the ten digits of 4294967295 and the terminating
    // zero make twelve.
    char name[16];
    std::snprintf(name, sizeof name, "#%u", static_cast<unsigned>(resourceId));
    return Load(name, resourceType);
}

bool CPictureEx::Load(const void* data, size_t size) {
    UnLoad();
    if (!data || size == 0)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    CGifData gif(bytes, size);
    if (!gif.IsGif())
        return LoadStill(bytes, size);

    m_bIsGIF = true;
    uint32_t background = 0;
    if (gif.GetBackgroundColor(background))
        m_clrBackground = background;
    const int width = gif.GetWidth();
    const int height = gif.GetHeight();

    // A walk that runs off the data means the file was cut short: refuse it rather than play a part.
    const int blocks = gif.CountGraphicBlocks();
    // IsBroken is asked after the count, because the count is the walk that can run off the data.
    if (blocks == 0 || gif.IsBroken()) {
        UnLoad();
        return false;
    }
    if (blocks == 1) {
        // A single frame is kept as a still, so Draw paints it at once and no timer runs. On
        // success IsGIF answers true while IsAnimatedGIF answers false.
        const bool loaded = LoadStill(bytes, size);
        m_bIsGIF = loaded;
        return loaded;
    }

    gif.ResetDataPointer();
    GifFrameBlock block;
    while (gif.GetNextGraphicBlock(block)) {
        // A block that does not decode is dropped and the walk goes on, so the list can be shorter
        // than the count. With no frame left the load fails.
        QImage picture = Decode(block.gif.data(), block.gif.size());
        if (picture.isNull())
            continue;
        TFrameInfo frame;
        frame.picture = std::move(picture);
        frame.frameSize = CSize(block.width, block.height);
        frame.frameOffset = CSize(block.left, block.top);
        frame.delay = block.delay;
        frame.disposal = block.disposal;
        m_arrFrames.push_back(std::move(frame));
    }
    if (m_arrFrames.empty()) {
        UnLoad();
        return false;
    }
    m_PictureSize = CSize(width, height);
    if (!PrepareDC(width, height)) {
        UnLoad();
        return false;
    }
    return true;
}

bool CPictureEx::LoadStill(const uint8_t* data, size_t size) {
    m_still = Decode(data, size);
    if (m_still.isNull()) {
        UnLoad();
        return false;
    }
    // At the layer's 96 dots per inch the picture's HIMETRIC size comes back as its pixel size.
    m_PictureSize = CSize(m_still.width(), m_still.height());
    if (!PrepareDC(m_PictureSize.cx, m_PictureSize.cy)) {
        UnLoad();
        return false;
    }
    return true;
}

void CPictureEx::UnLoad() {
    // Stop comes before the frames are cleared: once the playing flag is off, a late OnTimer
    // returns before it could index the emptied list.
    Stop();
    m_still = QImage();
    m_arrFrames.clear();
    m_bmpOffscreen.DeleteObject();
    m_savedBackground = QImage();
    m_hasSavedBackground = false;
    m_PaintRect.SetRectEmpty();
    m_PictureSize = CSize();
    m_nCurrFrame = 0;
    m_bIsGIF = m_bIsPlaying = m_bIsInitialized = false;
    m_clrBackground = 0xFFFFFF;
}

bool CPictureEx::PrepareDC(int width, int height) {
    // The control takes the picture's size but keeps its top-left corner. The window rectangle is
    // in screen coordinates, so a child's is converted to its parent's before the move.
    if (IsWindow()) {
        CRect rect = GetWindowRect();
        if (GetParent())
            GetParent()->ScreenToClient(rect);
        MoveWindow(CRect(rect.TopLeft(), CSize(width, height)), false);
    }
    if (!m_bmpOffscreen.CreateBitmap(width, height))
        return false;
    m_clrBackground = vexa::ui::GetSysColor(vexa::ui::COLOR_BTNFACE);
    FillOffscreen(CRect(0, 0, width, height), vexa::ui::GetSysColor(vexa::ui::COLOR_MENU));
    // Set last, since Draw, SetBkColor and OnPaint take this flag to mean that the bitmap exists.
    m_bIsInitialized = true;
    return true;
}

void CPictureEx::FillOffscreen(const CRect& rect, vexa::ui::COLORREF color) {
    if (m_bmpOffscreen.IsNull())
        return;
    QPainter painter(&m_bmpOffscreen.Image());
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

void CPictureEx::SetBkColor(vexa::ui::COLORREF color) {
    if (!m_bIsInitialized)
        return;
    m_clrBackground = color;
    FillOffscreen(CRect(CPoint(), m_PictureSize), color);
}

bool CPictureEx::SetPaintRect(const CRect* rect) {
    if (!rect)
        return false;
    m_PaintRect = *rect;
    return true;
}

bool CPictureEx::GetPaintRect(CRect* rect) const {
    if (!rect)
        return false;
    *rect = m_PaintRect;
    return true;
}

bool CPictureEx::Draw() {
    if (!m_bIsInitialized)
        return false;
    if (IsAnimatedGIF()) {
        if (m_bIsPlaying || !IsWindow())
            return false;
        m_bIsPlaying = true;
        LogPlaying("CPictureEx::_ThreadAnimation, thread id is:");
        // After a Stop the current frame is still in the bitmap, so it is disposed of before being
        // painted again. On a first start no saved area exists, and disposal 3 does nothing.
        ApplyDisposal(m_arrFrames[size_t(m_nCurrFrame)]);
        ShowFrame();
        return false;
    }
    {
        QPainter painter(&m_bmpOffscreen.Image());
        painter.drawImage(QRect(0, 0, m_PictureSize.cx, m_PictureSize.cy), m_still);
    }
    if (IsWindow())
        Invalidate(false);
    return true;
}

void CPictureEx::Stop() {
    if (!m_bIsPlaying)
        return;
    if (IsWindow())
        KillTimer(kFrameTimer);
    m_bIsPlaying = false;
    LogPlaying("CPictureEx::_ThreadAnimation exit, thread id is:");
}

uint32_t CPictureEx::FrameWaitMs(uint32_t delay) {
    // A delay of 4 gives 100 ms, 5 gives 50 and 12 gives 120. The kGifNoDelay marker is caught
    // before the multiplication.
    return delay < 5 || delay == kGifNoDelay ? 100 : delay * 10;
}

void CPictureEx::ShowFrame() {
    const TFrameInfo& frame = m_arrFrames[size_t(m_nCurrFrame)];
    const QRect area(frame.frameOffset.cx, frame.frameOffset.cy, frame.frameSize.cx, frame.frameSize.cy);
    // The area has to be copied before the frame covers it; ApplyDisposal puts the copy back when
    // the frame's time is over.
    if (frame.disposal == 3) {
        m_savedBackground = m_bmpOffscreen.Image().copy(area);
        m_hasSavedBackground = true;
    }
    {
        QPainter painter(&m_bmpOffscreen.Image());
        // The one-frame GIF keeps the full logical screen; its frame lies at the frame's offset within it.
        painter.drawImage(area.topLeft(), frame.picture, area);
    }
    Invalidate(false);
    SetTimer(kFrameTimer, FrameWaitMs(frame.delay));
}

// Undoes a frame by its disposal number: 2 fills its area with the background colour, 3 puts back
// the area ShowFrame saved, and other values leave the frame for the next one to paint over.
void CPictureEx::ApplyDisposal(const TFrameInfo& frame) {
    const CRect area(CPoint(frame.frameOffset.cx, frame.frameOffset.cy), frame.frameSize);
    if (frame.disposal == 2) {
        FillOffscreen(area, m_clrBackground);
    } else if (frame.disposal == 3 && m_hasSavedBackground) {
        QPainter painter(&m_bmpOffscreen.Image());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(area.left, area.top), m_savedBackground);
        m_savedBackground = QImage();
        m_hasSavedBackground = false;
    }
}

void CPictureEx::OnTimer(uint32_t id) {
    if (id != kFrameTimer || !m_bIsPlaying)
        return;
    KillTimer(kFrameTimer);
    ApplyDisposal(m_arrFrames[size_t(m_nCurrFrame)]);
    // With three frames, index 2 becomes 3 and wraps to 0. The whole bitmap is then filled, so the
    // first frame does not land on the remains of the last round.
    if (++m_nCurrFrame >= static_cast<int>(m_arrFrames.size())) {
        m_nCurrFrame = 0;
        FillOffscreen(CRect(CPoint(), m_PictureSize), m_clrBackground);
    }
    ShowFrame();
}

void CPictureEx::OnPaint() {
    if (!m_bIsInitialized)
        return;
    vexa::ui::CDC dc(GetWidget());
    const QImage& pixels = m_bmpOffscreen.Image();
    // A paint rectangle from (10, 20) to (40, 60) copies that 30 by 40 part and draws it at the
    // control's origin, not at (10, 20).
    if (m_PaintRect.Width() <= 0)
        dc.DrawImage(pixels.copy(0, 0, m_PictureSize.cx, m_PictureSize.cy), CRect(CPoint(), m_PictureSize));
    else
        dc.DrawImage(
            pixels.copy(m_PaintRect.left, m_PaintRect.top, m_PaintRect.Width(), m_PaintRect.Height()),
            CRect(CPoint(), m_PaintRect.Size()));
}

void CPictureEx::OnDestroy() {
    Stop();
}
