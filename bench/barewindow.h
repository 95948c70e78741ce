#pragma once

#include "content/windowfont.h"
#include "layout/layout.h"

#include <QApplication>
#include <QLabel>

// The yardstick of the benchmarks: a bare Qt window of Morvadel's size and style that
// shows one line of Cyrillic text in Morvadel's font and, where Morvadel shows its count
// of draws, a count in a small box, and nothing else.
class BareWindow : public QLabel {
public:
    BareWindow() : QLabel(QStringLiteral("Биология - генетика, решетка на Пънет"))
    {
        setFont(content::windowFont());
        setFixedSize(layout::ClientSize);
        const layout::Control &box = layout::control("Text2", 0);
        m_count->setGeometry(pixelRect(box.left, box.top, box.width, box.height));
        m_count->setNum(m_ticks);
    }

    // Raises the count: the least a Qt window can repaint ten times a second.
    void tick() { m_count->setNum(++m_ticks); }

private:
    QLabel *m_count = new QLabel(this);
    int m_ticks = 0;
};
