#pragma once
// The edit field of a command-bar combo box.

#include "platform/ui/wnd/edit.h"

namespace vexa::ui {

class CXTPControlComboBox;

class CXTPControlComboBoxEditCtrl : public CEdit {
public:
    // The combo box the field belongs to (borrowed).
    void SetComboBox(CXTPControlComboBox* box) { m_comboBox = box; }
    CXTPControlComboBox* GetComboBox() const { return m_comboBox; }

private:
    CXTPControlComboBox* m_comboBox = nullptr;
};

} // namespace vexa::ui
