#pragma once

#include <QAccessible>

class QMetaObject;
class QObject;

// How the program's widgets give screen readers what Qt cannot describe on its own: each
// class registers its own accessible interface, by its type, and one factory serves them
// all. A class renamed keeps its interface; a class that registers none gets Qt's.
namespace accessibility {

using Create = QAccessibleInterface *(*)(QObject *object);

// Makes `create` the interface of every object whose class is `type` (a subclass asks
// for its own first, then falls back to this). Before the first such object is asked
// for its interface: setUpQt registers them all.
void registerInterface(const QMetaObject &type, Create create);

// The interface `Interface` (constructed from a `Widget *`) for every `Widget`.
template <class Widget, class Interface>
void registerInterface()
{
    registerInterface(Widget::staticMetaObject,
                      [](QObject *object) -> QAccessibleInterface * { return new Interface(static_cast<Widget *>(object)); });
}

// The factory of the interfaces registered; once, before the first window is made.
void install();

// Tells screen readers of `type` on `iface`; nothing when there is no interface.
void notify(QAccessibleInterface *iface, QAccessible::Event type);

} // namespace accessibility
