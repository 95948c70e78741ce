#include <QTest>

class Testexplanation : public QObject {
    Q_OBJECT
};

QTEST_GUILESS_MAIN(Testexplanation)
#include "tst_explanation.moc"
