#include "FAideTVA.h"

#include "FListeSelection.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "QrSigma.h"

#include <QPushButton>

#include <memory>

namespace {

class TFrmAideTVA : public TFrmListeSelection {
public:
    TFrmAideTVA()
        : TFrmListeSelection(QStringLiteral("FrmAideTVA"), QStringLiteral("Sélection de la TVA"),
            QStringLiteral("SELECT DF_TYPE_TVA, DF_TVA_LIB, DF_TVA_POURC FROM TVA ORDER BY DF_TYPE_TVA"),
            std::vector<TColonneListe>{{QStringLiteral("DF_TYPE_TVA"), QStringLiteral("Code"), 50, ftString, 2},
                {QStringLiteral("DF_TVA_LIB"), QStringLiteral("Libellé"), 300, ftString, 100},
                {QStringLiteral("DF_TVA_POURC"), QStringLiteral("Taux"), 70, ftFloat}})
    {
        DbgExercice->setObjectName(QStringLiteral("DbgListe"));
        BtnValider->setToolTip(QStringLiteral("Valider la sélection"));
        FormaterChamp(QrSelect->FieldByName(QStringLiteral("DF_TVA_POURC")), QStringLiteral("0.00"), QStringLiteral("0.00"));
        resize(480, 400);
    }
};

} // namespace

bool ChoisirCodeTVA(QString& Code)
{
    const auto fiche = std::make_unique<TFrmAideTVA>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    Code = fiche->QrSelect->IsEmpty() ? QString() : fiche->QrSelect->FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString();
    return true;
}
