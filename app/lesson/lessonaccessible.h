#pragma once

class LessonView;
class QAccessibleInterface;

// What screen readers get of the lesson view: its headings and its footer as texts, the
// square's cells with their genotypes and classes, and the chart's rows as bars read in
// full, their grid's share included. Nothing is said while a run goes on: the end of a
// run is the main window's to announce.
namespace lessonaccessible {

// The view's interface, for the accessibility factory.
QAccessibleInterface *create(LessonView *view);

// Tells a screen reader that the view's focused item changed.
void announceFocus(LessonView &view);

} // namespace lessonaccessible
