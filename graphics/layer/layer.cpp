/*
 * Holds a page layer's id, name and switches; SetLayerID derives the name from a fixed table,
 * while SetLayerName stores any text in a zero-filled buffer.
 */
#include "graphics/layer/layer.h"

#include "core/text/utf8.h"

#include <cstring>
#include <iterator>
#include <string_view>

namespace {

constexpr const char* kStandardNames[] = {
    "Illustration", "Device",         "Velt Icon",    "Zorem Icon", "Path Curve",    "Next Hop Arrow",
    "Device Name",  "Interface Name", "Interface IP", "Comment",    "Dynamic Label", "Other Interface Info",
    "IP SLA Info",
};

} // namespace

CLayer::CLayer() {
    SetLayerName("general");
}

const char* CLayer::GetLayerName(uint32_t id) {
    // Ids start at 1 and the table at 0, so id 2 gives "Device".
    if (id >= 1 && id <= std::size(kStandardNames))
        return kStandardNames[id - 1];
    return "";
}

void CLayer::SetLayerID(uint32_t id) {
    m_layerID = id;
    SetLayerName(GetLayerName(id));
}

void CLayer::SetLayerName(const char* name) {
    const std::string_view text = name ? name : "";
    // Leaves one byte of the 32 for the terminator, which the zero fill below supplies.
    const std::size_t n = vexa::text::Utf8CutLength(text, kNameSize - 1);
    std::memset(m_layerName, 0, sizeof m_layerName);
    std::memcpy(m_layerName, text.data(), n);
}

bool CLayer::IsVisiable(double zoom) const {
    if (m_autoHide && m_minZoom > zoom)
        return false;
    return m_visible;
}

std::unique_ptr<CLayer> CLayer::Clone() const {
    auto layer = std::make_unique<CLayer>();
    // Set directly, since SetLayerID would put the standard name in place of a custom one.
    layer->m_layerID = m_layerID;
    layer->SetLayerName(m_layerName);
    layer->m_visible = m_visible;
    layer->m_selectable = m_selectable;
    layer->m_editable = m_editable;
    layer->m_autoHide = m_autoHide;
    layer->m_minZoom = m_minZoom;
    return layer;
}
