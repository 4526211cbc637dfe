#pragma once
// The document template of diagram drawings (".vsd", resource 1868): the drawing document, its window and
// its view. It offers no New, so the New command never makes an empty drawing.

#include <cstdint>
#include <memory>

namespace vexa::ui {
class CDocTemplate;
}

inline constexpr uint32_t kVisioTemplateId = 1868;
inline constexpr const char* kVisioTemplateString =
    "\nVisioBrowser\n\nVisio Files (*.vsd)\n.vsd\nVisioBrowser.Document\n";

std::unique_ptr<vexa::ui::CDocTemplate> MakeVisioDocTemplate();
