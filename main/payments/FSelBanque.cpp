/*
 * Lists the bank accounts by RBA_NOM and copies the chosen row into the caller's strings. The
 * constructor gives the base picker its query and grid columns, ChoisirBanque runs the dialog and
 * reads the row, and SelBanque joins the two for seven columns. TexteSelBanque and ChoisirBanque
 * take the base class, so the IBAN picker uses them as well.
 */
#include "FSelBanque.h"

#include "QrSigma.h"
#include "SelBanque.h"
#include "TailleEcran.h"

#include <QLabel>
#include <QVBoxLayout>

TFrmSelBanque::TFrmSelBanque(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelBanque"), QStringLiteral("Liste des comptes bancaires"),
        QStringLiteral("Select RBA_NOM, BANQUE, RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB, RBA_DOMICI From BANQUE Order By RBA_NOM"),
        {{QStringLiteral("RBA_NOM"), QStringLiteral("Code"), 130, ftString, 20},
            {QStringLiteral("BANQUE"), QStringLiteral("Banque"), 150, ftString, 30},
            {QStringLiteral("RBA_BANQUE"), QStringLiteral("Etab."), 80, ftString, 5},
            {QStringLiteral("RBA_GUICHET"), QStringLiteral("Guichet"), 70, ftString, 5},
            {QStringLiteral("RBA_COMPTE"), QStringLiteral("N° Compte"), 110, ftString, 11},
            {QStringLiteral("RBA_CLERIB"), QStringLiteral("Clé"), 40, ftString, 2},
            {QStringLiteral("RBA_DOMICI"), QStringLiteral("Domiciliation"), 200, ftString, 40}},
        parent)
{
    TexteSelBanque(*this);
    TaillerFenetre(*this, {840, 360});
}

void TexteSelBanque(TFrmListeSelection& Fiche)
{
    auto* texte
        = new QLabel(QStringLiteral("Sélection du compte bancaire sur lequel votre client devra effectuer le virement pour le paiement"), &Fiche);
    texte->setObjectName(QStringLiteral("LblTexte"));
    texte->setWordWrap(true);
    // Index 0 puts the text above what the base constructor has already placed in Disposition.
    Fiche.Disposition->insertWidget(0, texte);
}

// Each name in Valeurs must be a column of the picker's query; it need not be shown in the grid.
bool ChoisirBanque(TFrmListeSelection& Fiche, const std::vector<std::pair<const char*, QString*>>& Valeurs)
{
    if (Fiche.exec() != QDialog::Accepted)
        return false;
    const TSQuery& liste = *Fiche.QrSelect;
    // An empty list gives empty values.
    for (const auto& [colonne, valeur] : Valeurs)
        *valeur = liste.IsEmpty() ? QString() : liste.FieldByName(QLatin1String(colonne)).AsString();
    return true;
}

bool SelBanque(QString& RbaNom, QString& Banque, QString& RbaBanque, QString& RbaGuichet, QString& RbaCompte, QString& RbaClerib, QString& RbaDomici)
{
    // The form must live until ChoisirBanque returns, since its query is read after the dialog has
    // closed.
    TFrmSelBanque fiche;
    return ChoisirBanque(fiche,
        {{"RBA_NOM", &RbaNom}, {"BANQUE", &Banque}, {"RBA_BANQUE", &RbaBanque}, {"RBA_GUICHET", &RbaGuichet}, {"RBA_COMPTE", &RbaCompte},
            {"RBA_CLERIB", &RbaClerib}, {"RBA_DOMICI", &RbaDomici}});
}
