/*
 * Lists the bank accounts with their IBAN and BIC, and has ChoisirBanque run the dialog and copy
 * four columns of the chosen row to the caller.
 */
#include "FSelBanqueIBAN.h"

#include "FSelBanque.h"
#include "SelBanque.h"
#include "TailleEcran.h"

TFrmSelBanqueIBAN::TFrmSelBanqueIBAN(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelBanqueIBAN"), QStringLiteral("Sélection de la banque"),
        QStringLiteral("Select RBA_NOM, BANQUE, RBA_BANQUE, RBA_IBAN, RBA_BIC From BANQUE Order By RBA_NOM"),
        {{QStringLiteral("RBA_NOM"), QStringLiteral("Code"), 130, ftString, 20},
            {QStringLiteral("BANQUE"), QStringLiteral("Banque"), 180, ftString, 30},
            {QStringLiteral("RBA_IBAN"), QStringLiteral("IBAN"), 250, ftString, 27},
            {QStringLiteral("RBA_BIC"), QStringLiteral("BIC"), 110, ftString, 11}},
        parent)
{
    TexteSelBanque(*this);
    TaillerFenetre(*this, {680, 360});
}

bool SelBanqueIBAN(QString& Banque, QString& RbaBanque, QString& RbaIban, QString& RbaBic)
{
    TFrmSelBanqueIBAN fiche;
    // RBA_BANQUE is not shown in the grid, but the query selects it, so it can be read from the
    // current row like the others.
    return ChoisirBanque(fiche, {{"BANQUE", &Banque}, {"RBA_BANQUE", &RbaBanque}, {"RBA_IBAN", &RbaIban}, {"RBA_BIC", &RbaBic}});
}
