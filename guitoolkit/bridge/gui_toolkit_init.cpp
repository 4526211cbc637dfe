#include "guitoolkit/bridge/gui_toolkit_init.h"

#include "core/runtime/window_bridge.h"
#include "guitoolkit/bridge/ui_window_bridge.h"
#include "guitoolkit/richtext/rich_text_resources.h"
#include "guitoolkit/controls/control_resources.h"
#include "guitoolkit/dialogs/dialog_templates.h"
#include "guitoolkit/lists/list_resources.h"
#include "guitoolkit/trees/tree_resources.h"

void InitGuiToolkit() {
    // Lives for the whole process: workers may still call through it while the program ends.
    static auto* bridge = new UiWindowBridge;
    SetWindowBridge(bridge);

    // Rich text: the hidden dialog's template and the rich edit's menu.
    RegisterRichTextResources();

    // The zoom bar's bitmaps and cursor, and the common dialogs' layouts.
    RegisterControlResources();
    RegisterDialogTemplates();

    // Lists and find boxes: the radio-button strips and the find dialogs' layouts.
    RegisterListResources();

    // Trees: the check states' images and the completion pop-up's layout.
    RegisterTreeResources();
}
