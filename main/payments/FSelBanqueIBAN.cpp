#include "FSelBanqueIBAN.h"

#include "QrSigma.h"
#include "SelBanque.h"
#include "TailleEcran.h"

#include <memory>

TFrmSelBanqueIBAN::TFrmSelBanqueIBAN(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelBanqueIBAN"), QStringLiteral("Sélection de la banque"),
        QStringLiteral("Select BANQUE, RBA_BANQUE, RBA_IBAN, RBA_BIC From BANQUE Order By RBA_NOM"),
        {{QStringLiteral("BANQUE"), QStringLiteral("Banque"), 180, ftString, 30},
            {QStringLiteral("RBA_BANQUE"), QStringLiteral("Code banque"), 80, ftString, 5},
            {QStringLiteral("RBA_IBAN"), QStringLiteral("IBAN"), 250, ftString, 27},
            {QStringLiteral("RBA_BIC"), QStringLiteral("BIC"), 110, ftString, 11}},
        parent)
{
    TaillerFenetre(*this, {680, 360});
}

bool SelBanqueIBAN(QString& Banque, QString& RbaBanque, QString& RbaIban, QString& RbaBic)
{
    const auto fiche = std::make_unique<TFrmSelBanqueIBAN>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    const TSQuery& liste = *fiche->QrSelect;
    // An empty list gives empty values.
    const auto valeur = [&](const char* Champ) { return liste.IsEmpty() ? QString() : liste.FieldByName(QLatin1String(Champ)).AsString(); };
    Banque = valeur("BANQUE");
    RbaBanque = valeur("RBA_BANQUE");
    RbaIban = valeur("RBA_IBAN");
    RbaBic = valeur("RBA_BIC");
    return true;
}
