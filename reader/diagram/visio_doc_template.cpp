/*
 * Binds the drawing document, window and view to one template under the .vsd resource string; each
 * of the three factories makes a new object per call.
 */
#include "reader/diagram/visio_doc_template.h"

#include "platform/ui/app/doc_template.h"
#include "reader/diagram/visio_browser_doc.h"
#include "reader/diagram/visio_browser_frame.h"
#include "reader/diagram/visio_browser_view.h"

std::unique_ptr<vexa::ui::CDocTemplate> MakeVisioDocTemplate() {
    return std::make_unique<vexa::ui::CDocTemplate>(
        kVisioTemplateId, kVisioTemplateString, [] { return std::make_unique<CVisioBrowserDoc>(); },
        [] { return std::make_unique<CVisioBrowserFrame>(); },
        [] { return std::make_unique<CVisioBrowserView>(); });
}
