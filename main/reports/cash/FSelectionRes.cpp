/*
 * Gathers the figures of a period and opens the result screen on them, modally. The screen is made
 * only when PreparerDepenses reports success, and it works on the module that this window owns.
 */
#include "FSelectionRes.h"

#include "FResultat.h"
#include "Messages.h"
#include "MResultat.h"
#include "UStdCom1Fiche.h"

#include <QLabel>

TFrmSelectionRes::TFrmSelectionRes(QWidget* parent)
    : TFrmSelection(parent)
    , module_(std::make_unique<TMdResultat>())
{
    setObjectName(QStringLiteral("FrmSelectionRes"));
    LblTitre->setText(QStringLiteral("Sélection de la période de visualisation <B>des recettes et dépenses </B><p align=\"center\"></p>"));
}

TFrmSelectionRes::~TFrmSelectionRes() = default;

void TFrmSelectionRes::BtnOuiClick()
{
    if (!PeriodeValide())
        return;
    const QDate debut = DateDebut(), fin = DateFin();
    ExecuterCommande([&] {
        if (!module_->PreparerDepenses(debut, fin)) {
            MessageDlgInfo(QStringLiteral("Aucune résultat pour la période définie"));
            // Leaves only the lambda: accept() below still runs, so the window also closes after
            // this message.
            return;
        }
        TFrmResultat ecran(*module_, debut, fin, this);
        ecran.exec();
    });
    accept();
}

void AfficherSelectionRes(QWidget* parent)
{
    (new TFrmSelectionRes(parent))->exec();
}
