#pragma once
// What the page view asks of the page's mouse edit controller: its mode, its selection and its undo
// stack. The view holds one borrowed and works without it (no selection, nothing to undo, edit mode).

#include "platform/ui/gdi/types.h"

class CCompBase;

class IViewEditControl {
public:
    enum Mode { kCreate = 0, kEdit = 1, kBrowse = 2 };

    virtual ~IViewEditControl() = default;

    virtual int GetEditMode() const = 0;
    // The selection kind: 0 when nothing is selected.
    virtual int GetSubType() const = 0;
    virtual void SelectClear() = 0;
    virtual void SelectAll() = 0;
    virtual void SelectReverse() = 0;
    virtual void SetObjectSelect(CCompBase* comp) = 0;
    virtual void MoveSelectEx(vexa::ui::CSize offset, int flag) = 0;

    // The undo stack, newest first: an older command to undo, a newer one to redo.
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual void Undo(int count) = 0;
    virtual void Redo(int count) = 0;
};
