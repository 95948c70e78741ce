#pragma once

#include <QLineEdit>

// The read-only count box, Text2(0), as a screen reader should meet it: read once and
// whole when it takes the focus, and quiet while a run counts on.
//
// - Tab into it leaves its text unselected, as a text box does on the desktop that the
//   layout comes from. Qt selects it all, and Orca then reads it twice: as a new
//   selection and as the focused box.
// - Its text is one run of text attributes. Qt's line edit reports an empty run at every
//   offset, and Orca 43, joining the runs, drops the last digit ("64" for 644).
// - It does not tell screen readers of its changes; they read its text afresh whenever
//   they present it. Orca answers each change with nearly twenty calls back into the
//   program and does not speak it: at ten counts a second that cost a run eleven times
//   its CPU while the box lacked the focus, and nearly forty times while it had it.
class CountBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CountBox(QWidget *parent = nullptr);

    // Makes every count box what this class says for screen readers: its accessible
    // interface, and a process-wide accessibility update handler that holds back its text
    // changes. Once, before the first box is made (setUpQt).
    static void installAccessibility();
    // A property that makes any widget as quiet as a count box: screen readers are not
    // told of its text or name changing, for it changes with every tick.
    static constexpr const char *FollowsTheTicks = "followsTheTicks";

protected:
    void focusInEvent(QFocusEvent *event) override;
};
