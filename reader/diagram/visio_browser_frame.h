#pragma once
// The document window of a diagram drawing. The frame adds nothing to the layer's document window: it has no
// command bars of its own, and it is shown like every other document window.

#include "platform/ui/app/mdi_frame_wnd.h"

class CVisioBrowserFrame : public vexa::ui::CMDIChildWnd {};
