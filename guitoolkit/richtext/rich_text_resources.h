#pragma once
// The resources the rich-text controls load by id: the hidden rich-text dialog's template and the
// right-button menu of the auto-size rich edit. Registered by the library's init function.

void RegisterRichTextResources();
