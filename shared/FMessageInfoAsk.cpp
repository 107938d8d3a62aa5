/*
 * Asks a yes/no question of up to two HTML lines. The constructor builds the labels and buttons
 * and keeps the source of both lines, which Dimensionner later hands over with the labels to size
 * the box.
 */
#include "FMessageInfoAsk.h"

namespace {

// The condition covers both tests: "Continuer" with the default "Oui" gives "Oui" in the main
// program and "Continuer" in the add-on, where only an empty caption falls back to "Oui".
QString Legende(const QString& donnee, const QString& parDefaut, Programme programme)
{
    return programme == Programme::Principal || donnee.isEmpty() ? parDefaut : donnee;
}

} // namespace

TFrmMessageInfoAsk::TFrmMessageInfoAsk(
    const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2, Programme programme, QWidget* parent)
    : TBoiteMessage(programme, QStringLiteral("Confirmation"), QSize(545, 187), 55, IconeMessage::Question, true, parent)
    , ligne1_(Ligne1)
    , ligne2_(Ligne2)
{
    LblMessage1 = AjouterLabel(QStringLiteral("LblMessage1"), 13, 431, 24);
    LblMessage1->SetHtml(Ligne1);
    LblMessage2 = AjouterLabel(QStringLiteral("LblMessage2"), 42, 431, 24);
    LblMessage2->SetHtml(Ligne2);
    QPushButton* BtnOui = AjouterBouton(QStringLiteral("BtnOui"), Legende(Btn1, QStringLiteral("Oui"), programme), true);
    QPushButton* BtnNon = AjouterBouton(QStringLiteral("BtnNon"), Legende(Btn2, QStringLiteral("Non"), programme), false);
    // Enter answers with the first button wherever the focus is; Escape, like "Non", rejects.
    BtnOui->setDefault(true);
    BtnOui->setFocus();
    connect(BtnOui, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnNon, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmMessageInfoAsk::Dimensionner()
{
    // The lines go in as received, markup included, next to the labels that show them.
    DimensionnerQuestion(LblMessage1, LblMessage2, ligne1_, ligne2_);
}
