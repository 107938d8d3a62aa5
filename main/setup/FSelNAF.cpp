#include "FSelNAF.h"

#include "QrSigma.h"
#include "TailleEcran.h"

#include <memory>

TFrmSelNAF::TFrmSelNAF(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelNAF"), QStringLiteral("Sélectionner le code NAF"), QStringLiteral("Select * From Code_NAF"),
        {{QStringLiteral("CODE"), QStringLiteral("NAF"), 121}, {QStringLiteral("LIBELLE"), QStringLiteral("Libellé"), 732}}, parent)
{
    TaillerFenetre(*this, {956, 562});
}

bool SelectCodeNAF(QString& Code, QString& Libelle)
{
    const auto fiche = std::make_unique<TFrmSelNAF>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    Code = fiche->QrSelect->FieldByName(QStringLiteral("CODE")).AsString();
    Libelle = fiche->QrSelect->FieldByName(QStringLiteral("LIBELLE")).AsString();
    return true;
}
