#pragma once
// A device symbol: the drawable symbol of one device type or special symbol, with its natural size, the
// states it is drawn in, its glue points and the image controller holding its type's images (owned). The
// catalogue owns its symbols and keeps each one across reloads, so components may hold pointers to them.

#include "graphics/symbol/image_controller.h"
#include "platform/ui/gdi/types.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {
class CBitmap;
class CDC;
} // namespace vexa::ui

struct _tagSymbolInfo {
    int id;
    char name[32];
    int kind;
    int defaultSize;
};

// Names, kinds and default sizes by component type.
extern const std::array<_tagSymbolInfo, 34> gSymbolInfo;

class CSymbol {
public:
    explicit CSymbol(short compType);
    virtual ~CSymbol();
    CSymbol(const CSymbol&) = delete;
    // Copies id, name, origin size, active state, type and glue points; keeps the target's images.
    CSymbol& operator=(const CSymbol& other);

    unsigned GetObjectID() const { return m_id; }
    void SetObjectID(unsigned id) { m_id = id; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    short GetOriginWidth() const {
        TakePendingSize();
        return m_originWidth;
    }
    void SetOriginWidth(short w) {
        TakePendingSize();
        m_originWidth = w;
    }
    short GetOriginHeight() const {
        TakePendingSize();
        return m_originHeight;
    }
    void SetOriginHeight(short h) {
        TakePendingSize();
        m_originHeight = h;
    }
    // The origin size becomes that of the first image of the controller's current set as its folder was
    // read, taken when the size is first read or set, so the controller reads its folder only then.
    // Without images the size stays as it is.
    void SizeFromCurrentImages() { m_sizePending = true; }
    int GetActiveState() const { return m_activeState; }
    void SetActiveState(int state) { m_activeState = state; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    std::string GetImageName() const { return m_imageName; }
    void SetImageName(const std::string& name) { m_imageName = name; }
    CImageController* GetImageController() const { return m_controller; }
    // Does not delete the controller held before.
    void SetImageController(CImageController* controller) { m_controller = controller; }
    // Replaces the project images (owned) as a whole; drawing does not use them.
    void SetStatePrjImage(std::map<int, std::unique_ptr<vexa::ui::Image>> images);

    // ---- glue points
    int GetGluePointNumber() const { return int(m_gluePoints.size()); }
    // Throws std::invalid_argument for an index out of range.
    vexa::ui::CPoint GetGluePointAt(int index) const;
    void SetGluePointAt(int index, vexa::ui::CPoint point);
    void DelGluePointAt(int index); // throws std::invalid_argument out of range
    void AddGluePoint(vexa::ui::CPoint point);

    // ---- type table
    std::string GetTypeDiscription() const;
    int GetSymbolKind() const;
    int GetDefaultSize() const;
    vexa::ui::CRect GetDefaultRect() const;

    // ---- images (answered by the controller)
    std::string GetImageName(const std::string& key) const;
    bool GetImages(const std::string& imageName, SymbolImageSet& out) const;
    void SetKeyPrjImageName(const std::string& key, const std::string& imageName);
    std::string GetCurrentImageName() const;
    std::string GetPngFile(const std::string& key) const;
    SymbolImageSets GetAllImages() const;

    // ---- drawing
    // Draws the active states' images into rect, overlays last; drawnImage names the set drawn (a
    // fallback may change it). Zoom and the flag have no effect.
    virtual void OnDraw(vexa::ui::CDC* dc, vexa::ui::CRect rect, float zoom, short blinkMode, bool flag,
                        std::string& drawnImage);
    // Renders the symbol into a size x size bitmap over the background, fitted by aspect. 1.
    int GetBitmap(vexa::ui::CDC* dc, vexa::ui::CBitmap& bitmap, int size, vexa::ui::COLORREF background,
                  int state, std::string imageName);
    int GetBitmap(vexa::ui::CDC* dc, vexa::ui::CBitmap& bitmap, int size, vexa::ui::COLORREF background,
                  std::string imageName) {
        return GetBitmap(dc, bitmap, size, background, 1, std::move(imageName));
    }
    bool IsPointIn(vexa::ui::CRect, float, vexa::ui::CPoint) const { return true; }

    // The rectangle an image of that state flag is drawn into (overlays go to corners).
    vexa::ui::CRect GetRealRect(const vexa::ui::Image* image, int flag, const vexa::ui::CRect& rect) const;

private:
    // Images by bit position of the state flag (flag 1 << i), common overlays written over the set.
    using StateImages = std::array<vexa::ui::Image*, 13>;
    bool FindStateImages(std::string& drawnImage, StateImages& images);
    static vexa::ui::Image* GetBlankImage(int flag, vexa::ui::Image* image, const StateImages& images);
    void TakePendingSize() const {
        if (m_sizePending)
            TakeSizeFromImages();
    }
    void TakeSizeFromImages() const;

    unsigned m_id = 0;
    int m_type;
    std::string m_name;
    mutable short m_originWidth = 400;
    mutable short m_originHeight = 400;
    mutable bool m_sizePending = false;
    int m_activeState = 1;
    bool m_modified = false;
    std::string m_imageName;
    std::vector<vexa::ui::CPoint> m_gluePoints;
    std::map<int, std::unique_ptr<vexa::ui::Image>> m_prjImages;
    CImageController* m_controller = nullptr; // owned
};
