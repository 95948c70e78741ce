#pragma once

class QApplication;

// What the program asks of Qt before it makes its window: the Fusion style on every
// desktop, Qt's own texts in Bulgarian, and left to right throughout. The window is a
// fixed drawing of a left-to-right layout, so neither Qt's -reverse option nor a
// right-to-left catalog may mirror it, its captions ("9:(3+3):1") or its tool tips.
void setUpQt(QApplication &app);
