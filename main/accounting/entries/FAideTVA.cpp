/*
 * Runs the generic selection list over the TVA table, in code order, and copies the code of its
 * current row into Code when the user accepts.
 */
#include "FAideTVA.h"

#include "FListeSelection.h"
#include "QrSigma.h"

#include <memory>

bool ChoisirCodeTVA(QString& Code)
{
    const auto fiche = std::make_unique<TFrmListeSelection>(QStringLiteral("FrmAideTVA"), QStringLiteral("Sélection de la TVA"),
        QStringLiteral("SELECT DF_TYPE_TVA, DF_TVA_LIB, DF_TVA_POURC FROM TVA ORDER BY DF_TYPE_TVA"),
        std::vector<TColonneListe>{{QStringLiteral("DF_TYPE_TVA"), QStringLiteral("Code"), 50, ftString, 2},
            {QStringLiteral("DF_TVA_LIB"), QStringLiteral("Libellé"), 300, ftString, 100},
            {QStringLiteral("DF_TVA_POURC"), QStringLiteral("Taux"), 70, ftFloat}});
    fiche->resize(480, 400);
    // An accepted list may still be empty, with no row to read: Code is then left alone.
    if (fiche->exec() != QDialog::Accepted || fiche->QrSelect->IsEmpty())
        return false;
    Code = fiche->QrSelect->FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString();
    return true;
}
