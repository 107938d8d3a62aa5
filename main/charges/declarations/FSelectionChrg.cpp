/*
 * Checks the chosen period, has the module fill CdsChrgImp with one row per declaration period in
 * it, then passes the module to AfficherChargeImp for display and closes.
 */
#include "FSelectionChrg.h"

#include "FChargeImp.h"
#include "MCharges.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QLabel>

TFrmSelectionChrg::TFrmSelectionChrg(QWidget* parent)
    : TFrmSelection(parent)
    , Md(new TMdCharges(this))
{
    setObjectName(QStringLiteral("FrmSelectionChrg"));
    setAttribute(Qt::WA_DeleteOnClose);
    FrmSelectionChrg = this;
    MdCharges = Md;
    LblTitre->setText(QStringLiteral("Sélection de la période de visualisation <B>des cotisations sociales</B>"));
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmSelectionChrg::~TFrmSelectionChrg()
{
    if (FrmSelectionChrg == this)
        FrmSelectionChrg = nullptr;
}

void TFrmSelectionChrg::BtnOuiClick()
{
    ExecuterCommande([this] {
        if (!PeriodeValide())
            return;
        const QDate d1 = DateDebut(), d2 = DateFin();
        // The calculation only appends, so the rows of an earlier validation are removed first;
        // this also opens the dataset on first use.
        Md->ViderLignes();
        setResult(QDialog::Accepted);
        Md->CalculerCotisationsPeriode(d1, d2);
        AfficherChargeImp(this, Md, d1, d2);
        accept();
    });
}
