#pragma once
// The colour pop-up of pickers and tool bars: a grid of colour cells shown under its anchor. A click on a
// cell (or Enter on the hot cell) picks its colour and closes the pop-up; Escape or a click outside closes
// it without a pick. The hot cell follows the mouse and the arrow keys; it starts on the current colour.

#include "platform/ui/gdi/types.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vexa::ui {

class CXTPColorPalette : public QWidget {
public:
    static constexpr int kColumns = 8;
    static constexpr int kCellSize = 18;

    // A pop-up over anchor (which owns it); it deletes itself once hidden.
    CXTPColorPalette(COLORREF current, QWidget* anchor);

    // The palette's colours, row by row.
    static const std::vector<COLORREF>& Colors();
    // The cell of colour index in the pop-up's coordinates.
    static QRect CellRect(int index);

    void SetPickHandler(std::function<void(COLORREF)> handler) { m_onPick = std::move(handler); }
    // Called once when the pop-up closes: whether a colour was picked.
    void SetCloseHandler(std::function<void(bool picked)> handler) { m_onClose = std::move(handler); }
    // Shows the pop-up under the anchor's lower-left corner.
    void Popup();
    int GetHotIndex() const { return m_hot; }

protected:
    void paintEvent(QPaintEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;
    void mouseReleaseEvent(QMouseEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;
    void hideEvent(QHideEvent* ev) override;

private:
    int IndexAt(const QPoint& pt) const;
    void Pick(int index);

    QWidget* m_anchor;
    int m_hot = -1;
    bool m_picked = false;
    bool m_closed = false;
    std::function<void(COLORREF)> m_onPick;
    std::function<void(bool)> m_onClose;
};

} // namespace vexa::ui
