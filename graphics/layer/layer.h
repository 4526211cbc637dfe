#pragma once
// One layer of a map page: its number, display name and the switches that decide whether its components
// are shown, selectable and editable, plus hiding below a minimum zoom. The page owns its layers.

#include <cstdint>
#include <memory>

class CLayer {
public:
    // Id 1, named "general" (the standard name of id 1 comes only with SetLayerID).
    CLayer();
    CLayer(const CLayer&) = default;
    CLayer& operator=(const CLayer&) = default;
    virtual ~CLayer() = default;

    // The standard name of a layer id, "" outside 1 to 13.
    static const char* GetLayerName(uint32_t id);

    uint32_t GetLayerID() const { return m_layerID; }
    // Stores the id and takes its standard name.
    void SetLayerID(uint32_t id);
    const char* GetLayerName() const { return m_layerName; }
    // Keeps at most 31 bytes, never ending inside a UTF-8 sequence.
    void SetLayerName(const char* name);

    bool IsVisiable() const { return m_visible; }
    // Hidden when auto-hide is on and zoom is below the minimum zoom; otherwise the visible flag.
    bool IsVisiable(double zoom) const;
    void SetVisiable(bool visible) { m_visible = visible; }
    bool IsSelectable() const { return m_selectable; }
    void SetSelectable(bool selectable) { m_selectable = selectable; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }
    bool IsAutoHide() const { return m_autoHide; }
    void AutoHide(bool autoHide) { m_autoHide = autoHide; }
    double GetMinZoom() const { return m_minZoom; }
    void SetMinZoom(double zoom) { m_minZoom = zoom; }

    // A separate layer with this one's id, name, switches and minimum zoom.
    std::unique_ptr<CLayer> Clone() const;

private:
    static constexpr int kNameSize = 32;

    uint32_t m_layerID = 1;
    char m_layerName[kNameSize] = {};
    bool m_visible = true;
    bool m_selectable = true;
    bool m_editable = true;
    bool m_autoHide = false;
    double m_minZoom = 0.0;
};
