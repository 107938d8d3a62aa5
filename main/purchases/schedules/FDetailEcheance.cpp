/*
 * Shows the expenses generated by the current schedule, using the detail query of the data module.
 * The module must exist before the window is built; the query is opened at display and closed on
 * destruction.
 */
#include "FDetailEcheance.h"

#include "Grille.h"
#include "MEcheancePai.h"
#include "Navigation.h"
#include "UStdCom1Fiche.h"

TFrmDetailEcheance::TFrmDetailEcheance(QWidget* AOwner)
    : TFrmDetailLignes(AOwner, QStringLiteral("FrmDetailEcheance"), QStringLiteral("Echéances générées dans le livre des dépenses"),
        MdEcheancePai->QrDetailEcheance, QStringLiteral("DbgListe"),
        {QStringLiteral("ID_EXERCICE"), QStringLiteral("AC_DATE"), QStringLiteral("AC_REF"), QStringLiteral("RBA_NOM"), QStringLiteral("AC_MONTANT")},
        {QStringLiteral("Exercice"), QStringLiteral("Date"), QStringLiteral("Référence"), QStringLiteral("Compte bancaire"),
            QStringLiteral("Montant")})
{
    FrmDetailEcheance = this;
}

TFrmDetailEcheance::~TFrmDetailEcheance()
{
    MdEcheancePai->QrDetailEcheance.Close();
    if (FrmDetailEcheance == this)
        FrmDetailEcheance = nullptr;
}

void TFrmDetailEcheance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The rows are read first, because the column widths and the navigation state are then worked
    // out from them.
    ExecuterCommande([] { MdEcheancePai->OuvrirDetail(); });
    DbgLignes->DimensionnerColonnes();
    Navigation->MajNavigation();
}
