/*
 * Builds the message box on the stack and blocks in exec until it is closed.
 */
#include "ui/meldung.h"

#include <QMessageBox>

void meldung(QWidget *eltern, const QString &text)
{
    QMessageBox box(eltern);
    box.setWindowTitle(QString::fromUtf16(Programmtitel));
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    // Markup in the text shows as typed.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
