#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

// The keyboard in the frame of crosses, as on the desktop that the window's layout comes
// from: the group is one tab stop, entered at the chosen cross (at the first while none
// is chosen), and an arrow key moves to the next or the previous cross and chooses it,
// going round at either end. Space chooses the focused cross, as Qt has it.
//
// Qt alone moves the focus without choosing while no button of the group is checked, and
// enters the group at whichever button had the focus last.
class CrossGroup : public QObject {
    Q_OBJECT
public:
    // `buttons` in their order on screen, top to bottom; the group lives as long as `parent`.
    CrossGroup(QList<QRadioButton *> buttons, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveAndChoose(QRadioButton *from, int step);
    void updateTabStop();

    QList<QRadioButton *> m_buttons;
};
