// Which platform plugin the program asks for in which session.

#include "app/plattform.h"

#include <QTest>

class TestPlattform : public QObject
{
    Q_OBJECT

private slots:
    void wahl_data()
    {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("wahl");
        QTest::newRow("Wayland mit XWayland")
            << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("xcb;wayland");
        QTest::newRow("Wayland ohne XWayland")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("X11") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray();
        QTest::newRow("vom Benutzer gewählt")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray();
    }

    void wahl()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, wahl);
        QCOMPARE(plattformWahl(qpa, display, wayland), wahl);
    }
};

QTEST_GUILESS_MAIN(TestPlattform)
#include "tst_plattform.moc"
