/*
 * Asks for one trade name of ENTITE through the shared selection list, which gets its title, query
 * and single column from the constructor.
 */
#include "FSelEntite.h"

#include "QrSigma.h"

#include <memory>

TFrmSelEntite::TFrmSelEntite(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelEntite"), QStringLiteral("Sélectionner l'entité"),
        QStringLiteral("Select ENTITE_RAISOC From ENTITE Order By ENTITE_RAISOC"),
        {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Entité"), 400, ftString, 64}}, parent)
{
    resize(460, 360);
}

bool SelectEntite(QString& EntiteRaisoc)
{
    const auto fiche = std::make_unique<TFrmSelEntite>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    const TSQuery& liste = *fiche->QrSelect;
    // Confirming an empty or inactive list still returns true, with the name cleared instead of
    // left as it was.
    EntiteRaisoc = liste.Active() && !liste.IsEmpty() ? liste.FieldByName(QStringLiteral("ENTITE_RAISOC")).AsString() : QString();
    return true;
}
