/*
 * Presents the rows of MdProspect->CdsDetail in a grid of six fields with six headings in the same
 * order; the module must exist and RemplirDetail must have run before the window is built.
 */
#include "FDetailProspect.h"

#include "MProspect.h"
#include "Navigation.h"
#include "TailleEcran.h"

TFrmDetailProspect::TFrmDetailProspect(QWidget* Parent)
    : TFrmDetailLignes(Parent, QStringLiteral("FrmDetailProspect"), QStringLiteral("Détail"), MdProspect->CdsDetail, QStringLiteral("DbgDetail"),
        {QStringLiteral("CLI_CODE"), QStringLiteral("CLI_RAISOC"), QStringLiteral("MONTANT"), QStringLiteral("DEVIS"), QStringLiteral("BDC"),
            QStringLiteral("FACTURES")},
        {QStringLiteral("Code Client"), QStringLiteral("Raison Sociale"), QStringLiteral("Règlement"), QStringLiteral("Rarod"),
            QStringLiteral("Bon de Comm."), QStringLiteral("Vuvovuda")})
{
    TaillerFenetre(*this, {700, 420});
    Navigation->MajNavigation();
}
