#include "ui/schrift.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

// The part of a button inside its frame where the caption may stand. The
// caption keeps a couple of pixels from the frame, or it reads as cut off.
QRectF knopfInnenflaeche(const QPushButton *knopf)
{
    QStyleOptionButton option;
    option.initFrom(knopf);
    option.text = knopf->text();
    option.features = QStyleOptionButton::None;
    if (knopf->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (knopf->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect innen = knopf->style()->subElementRect(QStyle::SE_PushButtonContents, &option, knopf);
    return QRectF(innen).adjusted(2, 0, -2, 0);
}

QRectF beschriftungsFlaeche(const QWidget *steuerelement)
{
    if (const auto *knopf = qobject_cast<const QPushButton *>(steuerelement))
        return knopfInnenflaeche(knopf);
    if (const auto *label = qobject_cast<const QLabel *>(steuerelement)) {
        const int rand = label->margin();
        return QRectF(label->contentsRect()).adjusted(rand, rand, -rand, -rand);
    }
    return QRectF();
}

// A label's rich text is laid out by a text document, not by these metrics.
bool hatEinfacheBeschriftung(const QWidget *steuerelement)
{
    if (const auto *knopf = qobject_cast<const QPushButton *>(steuerelement))
        return !knopf->text().isEmpty();
    if (const auto *label = qobject_cast<const QLabel *>(steuerelement)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText
            || label->textFormat() == Qt::MarkdownText)
            return false;
        return label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text());
    }
    return false;
}

// How far letters are narrowed (per cent of their width) before the font
// gets smaller: more would read as a different typeface.
constexpr int KleinsteBreite = 88;

} // namespace

QFont layoutSchrift(qreal punkte)
{
    static const QFont grund = [] {
        const QString name = QStringLiteral("MS Sans Serif");
        QFont::insertSubstitutions(name,
                                   {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                    QStringLiteral("Arimo")});
        // The face is picked here, not by Qt: for a family that is not
        // installed Qt first has fontconfig sort every font as a fall-back
        // (7 to 8 M instructions at start-up) before it tries the
        // substitutes. No style hint either, which would ask for another.
        // The installed families are listed once: hasFamily would first
        // have fontconfig resolve each candidate as an alias (about 1 M
        // instructions a candidate), and for these names no alias puts
        // another family before them.
        const QStringList installiert = QFontDatabase::families();
        const QStringList kandidaten = QStringList{name} + QFont::substitutes(name);
        for (const QString &familie : kandidaten) {
            if (installiert.contains(familie, Qt::CaseInsensitive))
                return QFont(familie);
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    }();
    QFont schrift = grund;
    schrift.setPointSizeF(punkte);
    return schrift;
}

QFont fettSchrift(qreal punkte)
{
    QFont schrift = layoutSchrift(punkte);
    schrift.setBold(true);
    return schrift;
}

void kreuzSetzen(QWidget *steuerelement)
{
    // Listed once, as for layoutSchrift.
    static const bool marlett =
        QFontDatabase::families().contains(QStringLiteral("Marlett"), Qt::CaseInsensitive);
    QString text = QStringLiteral("×");
    if (marlett) {
        QFont schrift(QStringLiteral("Marlett"));
        schrift.setPointSizeF(8.25);
        schrift.setWeight(QFont::Medium);
        steuerelement->setFont(schrift);
        text = QStringLiteral("r");
    }
    if (auto *label = qobject_cast<QLabel *>(steuerelement))
        label->setText(text);
    else if (auto *knopf = qobject_cast<QPushButton *>(steuerelement))
        knopf->setText(text);
}

QRectF beschriftungsRechteck(const QWidget *steuerelement)
{
    if (!hatEinfacheBeschriftung(steuerelement))
        return QRectF();
    const QRectF flaeche = beschriftungsFlaeche(steuerelement);
    const QFontMetricsF masse(steuerelement->font());
    if (const auto *knopf = qobject_cast<const QPushButton *>(steuerelement))
        return masse.boundingRect(flaeche, Qt::AlignCenter | Qt::TextShowMnemonic, knopf->text());
    const auto *label = static_cast<const QLabel *>(steuerelement);
    int art = int(label->alignment());
    if (label->wordWrap())
        art |= Qt::TextWordWrap;
    if (label->buddy())
        art |= Qt::TextShowMnemonic;
    return masse.boundingRect(flaeche, art, label->text());
}

bool beschriftungPasst(const QWidget *steuerelement)
{
    const QRectF text = beschriftungsRechteck(steuerelement);
    if (text.isEmpty())
        return true;
    // Metrics in fractions of a pixel: a hundredth over is rounding, not clipping.
    const QRectF flaeche = beschriftungsFlaeche(steuerelement).adjusted(-0.01, -0.01, 0.01, 0.01);
    return flaeche.contains(text);
}

void schriftEinpassen(QWidget *steuerelement, qreal kleinstePunkte)
{
    if (!hatEinfacheBeschriftung(steuerelement) || beschriftungPasst(steuerelement))
        return;
    // Every font tried costs a font-database match and a face loaded at
    // start-up, so the steps are few and the same for every caption: the
    // captions that need it share one narrowed font, and the smaller sizes
    // come in half points. Narrower letters first: the caption keeps its
    // size and weight, so it still matches its neighbours' height.
    QFont schrift = steuerelement->font();
    schrift.setStretch(KleinsteBreite);
    steuerelement->setFont(schrift);
    qreal punkte = schrift.pointSizeF();
    // A font given in pixels has no point size to step down from.
    if (punkte <= 0)
        return;
    while (!beschriftungPasst(steuerelement) && punkte - 0.5 >= kleinstePunkte) {
        punkte -= 0.5;
        schrift.setPointSizeF(punkte);
        steuerelement->setFont(schrift);
    }
}

void beschriftungenEinpassen(QWidget *fenster)
{
    const QList<QWidget *> kinder = fenster->findChildren<QWidget *>();
    for (QWidget *kind : kinder) {
        if (qobject_cast<QLabel *>(kind) || qobject_cast<QPushButton *>(kind))
            schriftEinpassen(kind);
    }
}
