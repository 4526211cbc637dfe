/*
 * Supplies the button class's support for creation at run time.
 */
#include "guitoolkit/controls/xtp_button_on_dlg.h"

using namespace vexa::ui;

IMPLEMENT_DYNCREATE(CXTPButtonOnDlg, CXTPButton)
