#include "widgets/teachingtext.h"

#include <QShowEvent>

TeachingText::TeachingText(const QString &text, QWidget *parent) : QPlainTextEdit(parent), m_pending(text)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TeachingText::showEvent(QShowEvent *event)
{
    // Qt has given the box and its viewport their sizes before it shows them.
    if (!m_pending.isNull()) {
        setPlainText(m_pending);
        m_pending = QString();
    }
    QPlainTextEdit::showEvent(event);
}
