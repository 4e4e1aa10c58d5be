// Which platform plugin the program asks for in which session.

#include "app/plattform.h"

#include <QTest>

class TestPlattform : public QObject
{
    Q_OBJECT

private slots:
    void wahl_data()
    {
        // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, the answer on Linux, on
        // Windows (under Wine in a Wayland session both displays are set).
        QTest::addColumn<QByteArrayList>("umgebung");
        QTest::newRow("Wayland mit XWayland") << QByteArrayList{"", ":0", "wayland-0", "xcb;wayland", ""};
        QTest::newRow("Wayland ohne XWayland") << QByteArrayList{"", "", "wayland-0", "", ""};
        QTest::newRow("X11") << QByteArrayList{"", ":0", "", "", ""};
        QTest::newRow("vom Benutzer gewählt") << QByteArrayList{"wayland", ":0", "wayland-0", "", ""};
    }

    void wahl()
    {
        QFETCH(QByteArrayList, umgebung);
#ifdef Q_OS_WIN
        const QByteArray erwartet = umgebung[4];
#else
        const QByteArray erwartet = umgebung[3];
#endif
        QCOMPARE(plattformWahl(umgebung[0], umgebung[1], umgebung[2]), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestPlattform)
#include "tst_plattform.moc"
