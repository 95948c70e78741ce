#pragma once

#include <QPlainTextEdit>

// The teaching text: read-only, selectable by mouse and keyboard, wrapped at word
// boundaries (or anywhere in a word longer than a line) to the box's width, with the
// vertical scroll bar always there, and Tab moving on to the next control.
//
// The text goes in at the box's first showing, once the box has its size: set any
// earlier, Qt lays its first paragraph out at a width the box never shows and then
// again at its own. Before that first showing the box is empty.
class TeachingText : public QPlainTextEdit {
    Q_OBJECT
public:
    // `text` with Qt's line breaks ("\n").
    TeachingText(const QString &text, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_pending;
};
