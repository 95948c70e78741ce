#pragma once

#include "layout.h"
#include "windowfont.h"

#include <QApplication>
#include <QLabel>

// The yardstick of the benchmarks: a bare Qt window of Morvadel's size and style that
// shows one line of Cyrillic text in Morvadel's font, and nothing else.
class BareWindow : public QLabel {
public:
    BareWindow() : QLabel(QStringLiteral("Биология - генетика, решетка на Пънет"))
    {
        setFont(content::windowFont());
        setFixedSize(layout::ClientSize);
    }

    // For the timing benchmarks: a count in a small box where Morvadel shows its count
    // of draws, raised by `tick()`. The least a Qt window can repaint ten times a second.
    void tick()
    {
        if (!m_count) {
            m_count = new QLabel(this);
            const layout::Control &box = layout::control("Text2", 0);
            m_count->setGeometry(pixelRect(box.left, box.top, box.width, box.height));
            m_count->show();
        }
        m_count->setNum(++m_ticks);
    }

private:
    QLabel *m_count = nullptr;
    int m_ticks = 0;
};
