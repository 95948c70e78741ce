#include "widgets/crossgroup.h"

#include <QKeyEvent>
#include <QRadioButton>

CrossGroup::CrossGroup(QList<QRadioButton *> buttons, QObject *parent)
    : QObject(parent), m_buttons(std::move(buttons))
{
    for (QRadioButton *button : m_buttons) {
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, &CrossGroup::updateTabStop);
    }
    updateTabStop();
}

bool CrossGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Qt makes whichever button takes the focus the group's tab stop: set it back to the
    // chosen one as the focus leaves.
    if (event->type() == QEvent::FocusOut)
        updateTabStop();
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *button = static_cast<QRadioButton *>(watched);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        moveAndChoose(button, -1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        moveAndChoose(button, +1);
        return true;
    default:
        return false;
    }
}

void CrossGroup::moveAndChoose(QRadioButton *from, int step)
{
    const int count = int(m_buttons.size());
    int index = int(m_buttons.indexOf(from));
    for (int tries = 1; tries < count; ++tries) {
        index = (index + step + count) % count;
        QRadioButton *to = m_buttons[index];
        if (!to->isEnabled() || to->isHidden())
            continue;
        // Chosen before it takes the focus, so that a screen reader announces it as selected.
        to->click();
        to->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return;
    }
}

void CrossGroup::updateTabStop()
{
    QRadioButton *stop = m_buttons.value(0);
    for (QRadioButton *button : m_buttons) {
        if (button->isChecked())
            stop = button;
    }
    for (QRadioButton *button : m_buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}
