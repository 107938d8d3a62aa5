/*
 * Displays a fixed help text whose single button accepts the dialog; no data is read or written.
 */
#include "FMessageInfoTVAAcompte.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "HtmlLabel.h"
#include "TailleEcran.h"

#include <QPushButton>
#include <QVBoxLayout>

TFrmMessageInfoTVAAcompte::TFrmMessageInfoTVAAcompte(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMessageInfoTVAAcompte"));
    setWindowTitle(QStringLiteral("Aide - Affectation de la TVA dans les acomptes"));
    // The dialog deletes itself once closed, so it must live on the heap; an instance on the stack
    // would be destroyed twice.
    setAttribute(Qt::WA_DeleteOnClose);
    LblMessage = Nomme<HtmlLabel>(this, "LblMessage");
    LblMessage->setWordWrap(true);
    // For a deposit of 1000 before tax covering 600 of services and 400 of goods, the text asks
    // for 600 in the taxed amount and 400 in the untaxed one. The adjacent literals are joined as
    // they stand, so each piece must keep its trailing space.
    LblMessage->SetHtml(QStringLiteral(
        "<U>Vous ne devez gérer de la TVA</U> sur acompte que sur le HT lié à une vente de prestation (Services), et non sur la vente de "
        "marchandises (Biens).<BR><BR>Si l\u2019acompte concerne à la fois des prestations et des marchandises, il faudra saisir le "
        "montant de l'acompte concernant les prestations de services dans le montant soumis à TVA, et le montant de l'acompte "
        "concernant les marchandises dans le montant non soumis à TVA : la TVA sera ainsi calculée que sur la partie prestation."));
    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("OK"), RougeRepos, RougeSurvol);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblMessage);
    page->addWidget(BtnEnregistrer, 0, Qt::AlignHCenter);
    TaillerFenetre(*this, {560, 260});
    connect(BtnEnregistrer, &QPushButton::clicked, this, &QDialog::accept);
}
