#include "reader/accessibility.h"

#include <QHash>
#include <QMetaObject>
#include <QString>

namespace accessibility {

namespace {

// Qt asks the factory for each class of an object, from its own up, by the class's name;
// the names come from the types registered, so they follow any rename.
QHash<QString, Create> &registry()
{
    static QHash<QString, Create> interfaces;
    return interfaces;
}

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    const Create create = registry().value(className);
    return create ? create(object) : nullptr;
}

} // namespace

void registerInterface(const QMetaObject &type, Create create)
{
    registry().insert(QString::fromLatin1(type.className()), create);
}

void install()
{
    QAccessible::installFactory(factory);
}

void notify(QAccessibleInterface *iface, QAccessible::Event type)
{
    if (!iface)
        return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessibility
