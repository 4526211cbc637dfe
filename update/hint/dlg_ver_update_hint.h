#pragma once

#include "platform/ui/dlg/dialog.h"
#include "update/engine/ver_update_interfaces.h"

#include <QImage>
#include <atomic>
#include <string>

// The small modeless window through which the update engine talks to the user: what the engine is
// doing, a progress bar, the version texts, a release-notes link and one action button whose meaning
// follows the engine's state. The engine calls the subscriber operations from any thread; each only
// posts a message, and the controls change in the handlers on the main thread. Hiding is all that
// closing does: the window lives until its owner deletes it.
class CDlgVerUpdateHint : public vexa::ui::CDialog, public IVerUpdateSubscriber {
public:
    enum { IDD = 5334, IDC_ACTION = 5335, IDC_PROGRESS = 5336, IDC_RELEASE_NOTES = 5254, IDC_HINT1 = 5338,
           IDC_HINT2 = 5340, IDC_BITMAP = 301, IDB_HINT = 5342 };

    explicit CDlgVerUpdateHint(vexa::ui::CWnd* parent);
    ~CDlgVerUpdateHint() override;

    // Builds the window hidden.
    bool Create();

    // ---- IVerUpdateSubscriber ----
    void Release() override {}
    void SetPublisher(IVerUpdatePublisher* publisher) override { m_publisher = publisher; }
    void OnStateChanged() override;
    void OnProgressChanged() override;
    void ShowHint(bool show) override;

    // The texts of state 8.
    static std::string ErrorText(int code);
    // Shifts every pixel by the difference between the window colour and the image's pixel (0,0), so
    // the picture's own background takes the window's colour; channels are clamped to 0..255.
    static void BlendToBackground(QImage& image, unsigned int background);

    // ---- what tests read ----
    int GetShownState() const { return m_state; }
    const std::string& GetReleaseNotesAddress() const { return m_address; }
    int GetProgressPos() const;
    bool IsReleaseNotesShown() const;
    bool IsDescriptionShown() const;
    // The picture as last painted (after blending).
    const QImage& GetPicture() const { return m_picture; }
    void SetPicture(const QImage& picture) { m_picture = picture; m_pictureLoaded = true; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnClose() override;
    void OnPaint() override;

private:
    void OnStateMessage(int errorCode, int state);
    void OnProgressMessage();
    void OnReleaseNotes();
    void SetProgress(int pos);
    void ShowControl(uint32_t id, bool show);

    IVerUpdatePublisher* m_publisher = nullptr;
    std::atomic<uint64_t> m_window{0};
    std::string m_address;
    int m_state = 0;
    int m_errorCode = -1;
    QImage m_picture;
    bool m_pictureLoaded = false;
};
