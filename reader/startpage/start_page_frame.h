#pragma once
// Makes the start page's document window inside the main frame: a plain document window titled
// "Start Page" with the small icon 286, holding a CStartupView told about the host, made the active view
// and given its initial update. The main frame keeps the returned window (borrowed; the frame's tab area
// owns it) as its start page until the host hears OnStartPageClosed.

namespace vexa::ui {
class CMDIChildWnd;
class CMDIFrameWnd;
} // namespace vexa::ui

class IStartPageHost;

inline constexpr const char* kStartPageTitle = "Start Page";

// Null when the window cannot be made.
vexa::ui::CMDIChildWnd* CreateStartPageFrame(vexa::ui::CMDIFrameWnd& mainFrame, IStartPageHost* host);
