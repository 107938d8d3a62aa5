/*
 * Shows an error text in a box with a single button and enlarges the box in steps as the text gets
 * longer.
 */
#include "FMessagesError.h"

#include <limits>

TFrmMessagesErreur::TFrmMessagesErreur(const QString& Messages, Programme programme, QWidget* parent)
    : TBoiteMessage(programme, QStringLiteral("Erreur"), QSize(544, 196), 54, IconeMessage::Erreur, true, parent)
    , messages_(Messages)
{
    HTMLabel1 = AjouterLabel(QStringLiteral("HTMLabel1"), 24, 418, 54);
    HTMLabel1->SetHtml(Messages);
    QPushButton* BtnOK = AjouterBouton(QStringLiteral("BtnOK"), QStringLiteral("OK"), true);
    BtnOK->setDefault(true);
    BtnOK->setFocus();
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmMessagesErreur::Dimensionner()
{
    // Each row starts with a length limit; a text of 100 characters falls in the row of 120, with
    // 3 for the label and 60 for window and zone. The last row takes whatever exceeds 310.
    static constexpr Palier Paliers[]
        = {{45, 1, 0, 0}, {75, 2, 30, 30}, {120, 3, 60, 60}, {155, 4, 90, 90}, {310, 5, 120, 120}, {std::numeric_limits<int>::max(), 7, 120, 120}};
    // The length counts the HTML source, tags included.
    const Palier p = PalierPour(Paliers, messages_.length());
    if (p.facteur > 1) {
        Agrandir(HTMLabel1, p.facteur, 12);
        Grandir(p.fenetre, p.zone);
    }
}
