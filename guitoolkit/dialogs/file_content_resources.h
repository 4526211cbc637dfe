#pragma once
// The resources of the file content viewer: its dialog layout, its menu and the editor's context menu.

#include <cstdint>

constexpr uint32_t IDD_SHOW_FILE_CONTENT = 1186;
constexpr uint32_t IDR_FILE_CONTENT_MENU = 1190;
constexpr uint32_t IDR_EDIT_CONTEXT_MENU = 3610;
constexpr uint32_t IDI_APP_ICON = 117;
constexpr uint32_t IDC_FILE_CONTENT_EDIT = 1234;

constexpr uint32_t ID_FILE_SAVE = 57603;
constexpr uint32_t ID_FILE_SAVE_AS = 57604;
constexpr uint32_t ID_FILE_EXIT = 33063;
constexpr uint32_t ID_EDIT_CLEAR = 57632;
constexpr uint32_t ID_EDIT_COPY = 57634;
constexpr uint32_t ID_EDIT_CUT = 57635;
constexpr uint32_t ID_EDIT_FIND = 57636;
constexpr uint32_t ID_EDIT_PASTE = 57637;
constexpr uint32_t ID_EDIT_REPEAT = 57640;
constexpr uint32_t ID_EDIT_REPLACE = 57641;
constexpr uint32_t ID_EDIT_SELECT_ALL = 57642;
constexpr uint32_t ID_EDIT_UNDO = 57643;
constexpr uint32_t ID_EDIT_REDO = 57644;
constexpr uint32_t ID_TOGGLE_BOOKMARK = 33903;
constexpr uint32_t ID_NEXT_BOOKMARK = 33904;
constexpr uint32_t ID_PREV_BOOKMARK = 33905;

// Registers them by id; calling again changes nothing.
void RegisterFileContentResources();
