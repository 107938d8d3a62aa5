#include "FSelLangue.h"

#include "QrSigma.h"
#include "TailleEcran.h"

#include <memory>

TFrmSelLangue::TFrmSelLangue(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelLangue"), QStringLiteral("Choix de la langue"),
        QStringLiteral("Select CODE_LANG, LIBELLE_LANG From LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("Code"), 80}, {QStringLiteral("LIBELLE_LANG"), QStringLiteral("Libellé"), 250}}, parent)
{
    TaillerFenetre(*this, {410, 327});
}

bool ChoisirLangue(QString& CodeLangue)
{
    const auto fiche = std::make_unique<TFrmSelLangue>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    CodeLangue = fiche->QrSelect->FieldByName(QStringLiteral("CODE_LANG")).AsString();
    return true;
}
