#include <QTest>

class Testgridimages : public QObject {
    Q_OBJECT
};

QTEST_GUILESS_MAIN(Testgridimages)
#include "tst_gridimages.moc"
