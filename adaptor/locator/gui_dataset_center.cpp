/*
 * Answers empty text for the current dataset's folder unless a registered implementation overrides
 * it, so callers must handle an empty path.
 */
#include "adaptor/locator/gui_dataset_center.h"

bool GuiDatasetCenter::m_sbInstImplClass = false;

GuiDatasetCenter* GuiDatasetCenter::Instance() {
    static GuiDatasetCenter s_default;
    return ResolveInstance(s_default, m_sbInstImplClass);
}

bool GuiDatasetCenter::Destroy() {
    return m_sbInstImplClass && CallOnDestroy(Instance());
}

std::string GuiDatasetCenter::GetCurrentDatasetFullPath() {
    return {};
}
