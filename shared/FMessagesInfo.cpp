/*
 * Shows an information text in a box with a single button, enlarged in steps according to the
 * length of the text.
 */
#include "FMessagesInfo.h"

TFrmMessageInfo::TFrmMessageInfo(const QString& Messages, Programme programme, QWidget* parent)
    : TBoiteMessage(programme, QStringLiteral("Information"), QSize(542, 181), 55, IconeMessage::Information, true, parent)
    , messages_(Messages)
{
    LblMessage = AjouterLabel(QStringLiteral("LblMessage"), 20, 418, 30);
    LblMessage->SetHtml(Messages);
    QPushButton* BtnOK = AjouterBouton(QStringLiteral("BtnOK"), QStringLiteral("OK"), true);
    BtnOK->setDefault(true);
    BtnOK->setFocus();
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmMessageInfo::Dimensionner()
{
    // A text of 200 characters falls in the row of 250: factor 5 for the label, 120 for window and
    // zone. Factor 1, for the shortest texts, keeps the constructor's sizes.
    static constexpr Palier Paliers[]
        = {{40, 1, 0, 0}, {75, 2, 30, 30}, {120, 3, 60, 60}, {155, 4, 90, 90}, {185, 4, 90, 90}, {250, 5, 120, 120}, {300, 5, 150, 150}};
    const Palier p = PalierPour(Paliers, messages_.length());
    if (p.facteur > 1) {
        Agrandir(LblMessage, p.facteur, 12);
        Grandir(p.fenetre, p.zone);
    }
}
