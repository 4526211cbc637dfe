#pragma once
// A static control that shows a picture: any still the image layer reads, or an animated GIF, which it splits
// into one-frame GIFs and plays with their delays and disposal methods. The picture is rendered into an
// off-screen bitmap of its size, from which the paint handler copies (the whole picture or the paint
// rectangle's part).
//
// Frames advance on a window timer of the control, on the main thread, so nothing else ever touches the
// off-screen bitmap; a control without a window cannot play. A frame without a graphic control extension, or
// with a delay below 5 hundredths, shows for 100 ms. The frames loop until Stop; a later Draw resumes at the
// frame where it stopped.

#include "guitoolkit/controls/gif_data.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/gdi/types.h"
#include "platform/ui/wnd/wnd.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

class CPictureEx : public vexa::ui::CWnd {
public:
    struct TFrameInfo {
        QImage picture; // the decoded one-frame GIF
        vexa::ui::CSize frameSize;
        vexa::ui::CSize frameOffset;
        uint32_t delay = 0; // hundredths of a second; kGifNoDelay without a graphic control extension
        uint32_t disposal = 0;
    };

    CPictureEx() = default;
    ~CPictureEx() override;

    // Loads from memory (copied as needed) or a file; false leaves the control unloaded.
    bool Load(const void* data, size_t size);
    bool Load(const char* fileName);
    // Loads a resource of the type ("GIF", say) named by text or, as "#123", by number; false when the
    // resources hold no such data.
    bool Load(const char* resourceName, const char* resourceType);
    bool Load(uint32_t resourceId, const char* resourceType);
    void UnLoad();

    // An animated GIF starts playing (false, as its frames paint themselves; nothing happens while it already
    // plays). A still renders into the off-screen bitmap and repaints: true. False when nothing is loaded.
    bool Draw();
    void Stop();

    vexa::ui::CSize GetSize() const { return m_PictureSize; }
    bool IsGIF() const { return m_bIsGIF; }
    bool IsAnimatedGIF() const { return m_bIsGIF && m_arrFrames.size() > 1; }
    bool IsPlaying() const { return m_bIsPlaying; }
    int GetFrameCount() const { return IsAnimatedGIF() ? static_cast<int>(m_arrFrames.size()) : 0; }
    int GetCurrentFrame() const { return m_nCurrFrame; }
    vexa::ui::COLORREF GetBkColor() const { return m_clrBackground; }
    // Ignored before a picture is loaded; otherwise fills the whole off-screen bitmap.
    void SetBkColor(vexa::ui::COLORREF color);
    bool SetPaintRect(const vexa::ui::CRect* rect);
    bool GetPaintRect(vexa::ui::CRect* rect) const;
    // The off-screen bitmap, as the next paint copies it.
    const QImage& GetOffscreen() const { return m_bmpOffscreen.Image(); }

protected:
    void OnPaint() override;
    void OnDestroy() override;
    void OnTimer(uint32_t id) override;
    bool OnEraseBkgnd(vexa::ui::CDC*) override { return true; }

    bool PrepareDC(int width, int height);

private:
    bool LoadStill(const uint8_t* data, size_t size);
    void ShowFrame();
    void ApplyDisposal(const TFrameInfo& frame);
    void FillOffscreen(const vexa::ui::CRect& rect, vexa::ui::COLORREF color);
    static uint32_t FrameWaitMs(uint32_t delay);
    // The start and the end of playing, to the "gui" log.
    void LogPlaying(const char* what) const;

    vexa::ui::CRect m_PaintRect;
    vexa::ui::CSize m_PictureSize;
    vexa::ui::COLORREF m_clrBackground = 0xFFFFFF;
    int m_nCurrFrame = 0;
    bool m_bIsGIF = false;
    bool m_bIsPlaying = false;
    bool m_bIsInitialized = false;
    vexa::ui::CBitmap m_bmpOffscreen;
    // The area under the frame shown now, kept for disposal method 3.
    QImage m_savedBackground;
    bool m_hasSavedBackground = false;
    QImage m_still;
    std::vector<TFrameInfo> m_arrFrames;
};
