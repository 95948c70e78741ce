#pragma once

// What an HTML reader finds in the copied results: the tests of the clipboard and of the
// spreadsheets read the same HTML.

#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace testing {

enum class Paragraphs { Skip, Keep };

// The cells of every table of an HTML document in reading order, row by row, and, if
// asked, its other paragraphs where they stand.
inline QStringList htmlCells(const QString &html, Paragraphs paragraphs = Paragraphs::Skip)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList cells;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    QTextCursor cursor = cell.firstCursorPosition();
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    cells << cursor.selectedText();
                }
            }
        } else if (paragraphs == Paragraphs::Keep && it.currentBlock().isValid()
                   && !it.currentBlock().text().isEmpty()) {
            cells << it.currentBlock().text().trimmed(); // the reader keeps a line break as a space
        }
    }
    return cells;
}

} // namespace testing
