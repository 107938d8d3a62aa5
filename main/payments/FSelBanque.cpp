#include "FSelBanque.h"

#include "QrSigma.h"
#include "SelBanque.h"
#include "TailleEcran.h"

#include <memory>

TFrmSelBanque::TFrmSelBanque(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelBanque"), QStringLiteral("Liste des comptes bancaires"),
        QStringLiteral("Select RBA_NOM, BANQUE, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_DOMICI From BANQUE Order By RBA_NOM"),
        {{QStringLiteral("RBA_NOM"), QStringLiteral("Compte"), 130, ftString, 20},
            {QStringLiteral("BANQUE"), QStringLiteral("Banque"), 150, ftString, 30},
            {QStringLiteral("RBA_BANQUE"), QStringLiteral("Code banque"), 80, ftString, 5},
            {QStringLiteral("RBA_GUICHET"), QStringLiteral("Guichet"), 70, ftString, 5},
            {QStringLiteral("RBA_COMPTE"), QStringLiteral("N° Compte"), 110, ftString, 11},
            {QStringLiteral("RBA_CLERIB"), QStringLiteral("Clé"), 40, ftString, 2},
            {QStringLiteral("RBA_DOMICI"), QStringLiteral("Domiciliation"), 200, ftString, 40}},
        parent)
{
    TaillerFenetre(*this, {840, 360});
}

bool SelBanque(QString& RbaNom, QString& Banque, QString& RbaBanque, QString& RbaGuichet, QString& RbaCompte, QString& RbaClerib, QString& RbaDomici)
{
    const auto fiche = std::make_unique<TFrmSelBanque>();
    if (fiche->exec() != QDialog::Accepted)
        return false;
    const TSQuery& liste = *fiche->QrSelect;
    // An empty list gives empty values.
    const auto valeur = [&](const char* Champ) { return liste.IsEmpty() ? QString() : liste.FieldByName(QLatin1String(Champ)).AsString(); };
    RbaNom = valeur("RBA_NOM");
    Banque = valeur("BANQUE");
    RbaBanque = valeur("RBA_BANQUE");
    RbaGuichet = valeur("RBA_GUICHET");
    RbaCompte = valeur("RBA_COMPTE");
    RbaClerib = valeur("RBA_CLERIB");
    RbaDomici = valeur("RBA_DOMICI");
    return true;
}
