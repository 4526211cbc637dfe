/*
 * Registers the viewer's dialog size and its two menus in the shared resource table, under the ids
 * that the dialog later asks for. The function builds local objects and hands them over, so it has
 * to run before a dialog or menu is loaded by these ids.
 */
#include "guitoolkit/dialogs/file_content_resources.h"

#include "platform/ui/app/resources.h"

using namespace vexa::ui;

void RegisterFileContentResources() {
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& res = Resources::Instance();

    // 483 x 284 dialog units; the editor fills the client area, OK and Cancel stay hidden.
    DialogTemplate tpl;
    tpl.caption = "Dialog";
    // The dialog units come to 1.5 across and 1.625 down: 483 * 1.5 = 724.5 and 284 * 1.625 =
    // 461.5, both rounded up.
    tpl.size = CSize(725, 462);
    res.AddDialog(IDD_SHOW_FILE_CONTENT, tpl);

    CMenu menu;
    CMenu file;
    // The part after the tab is only the shortcut's label; it binds no key here.
    file.AppendMenu(MF_STRING, ID_FILE_SAVE, "&Save\tCtrl+S");
    file.AppendMenu(MF_STRING, ID_FILE_SAVE_AS, "Save As...");
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING, ID_FILE_EXIT, "&Exit");
    menu.AppendPopup("&File", std::move(file));
    CMenu edit;
    edit.AppendMenu(MF_STRING, ID_EDIT_FIND, "Find...\tCtrl+F");
    edit.AppendMenu(MF_STRING, ID_EDIT_REPEAT, "Find Next\tF3");
    menu.AppendPopup("&Edit", std::move(edit));
    res.AddMenu(IDR_FILE_CONTENT_MENU, std::move(menu));

    // The items sit one level down: the registered menu itself holds just the Edit popup.
    CMenu context;
    CMenu items;
    items.AppendMenu(MF_STRING, ID_EDIT_UNDO, "Undo\tCtrl+Z");
    items.AppendMenu(MF_STRING, ID_EDIT_REDO, "Redo\tCtrl+Y");
    items.AppendMenu(MF_SEPARATOR);
    items.AppendMenu(MF_STRING, ID_EDIT_CUT, "Cut\tCtrl+X");
    items.AppendMenu(MF_STRING, ID_EDIT_COPY, "Copy\tCtrl+C");
    items.AppendMenu(MF_STRING, ID_EDIT_PASTE, "Paste\tCtrl+V");
    items.AppendMenu(MF_STRING, ID_EDIT_CLEAR, "Delete\tDel");
    items.AppendMenu(MF_SEPARATOR);
    items.AppendMenu(MF_STRING, ID_EDIT_SELECT_ALL, "Select All\tCtrl+A");
    items.AppendMenu(MF_SEPARATOR);
    items.AppendMenu(MF_STRING, ID_EDIT_FIND, "Find\tCtrl+F");
    items.AppendMenu(MF_STRING, ID_EDIT_REPLACE, "Replace\tCtrl+H");
    items.AppendMenu(MF_SEPARATOR);
    items.AppendMenu(MF_STRING, ID_TOGGLE_BOOKMARK, "Toggle &Bookmark");
    items.AppendMenu(MF_STRING, ID_NEXT_BOOKMARK, "Ne&xt Bookmark");
    items.AppendMenu(MF_STRING, ID_PREV_BOOKMARK, "Pre&v Bookmark");
    context.AppendPopup("Edit", std::move(items));
    res.AddMenu(IDR_EDIT_CONTEXT_MENU, std::move(context));
}
