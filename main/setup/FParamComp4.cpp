/*
 * Lets the user mark, invoice line by invoice line, the goods that the company makes. Remplir
 * copies the lines of QrLigneDF into CdsFactures, the base class handles the ticks, and Ecrire
 * sends one code per copied line. DF_NUM, DF_TYPE and DF_LIG are copied along because Ecrire
 * passes them to the procedure to designate the line.
 */
#include "FParamComp4.h"

#include "DeclarationModule.h"
#include "MParamComp.h"

TFrmParamComp4::TFrmParamComp4(QWidget* parent)
    : TFrmParamCompListe(QStringLiteral("FrmParamComp4"), QStringLiteral("Paramétrage complémentaire - Gestion des factures"),
        QStringLiteral("Dans cette fenêtre, pour chaque article (Biens), Sélectionnez dans le tableau les produits fabriqués ou "
                       "transformés par vos soins (produits finis)"),
        MdParamComp->CdsFactures,
        {QStringLiteral("DF_NUM"), QStringLiteral("ART_DESIGNATION"), QStringLiteral("DF_TYPE"), QStringLiteral("DF_LIG"),
            QStringLiteral("SELECTION")},
        parent)
{
    setWindowTitle(QStringLiteral("Paramétrage complémentaires - Gestion des factures"));
    setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<const char*, const char*> titres[]
        = {{"DF_NUM", "Référence"}, {"ART_DESIGNATION", "Libellé"}, {"DF_TYPE", "Type"}, {"DF_LIG", "N° ligne"}, {"SELECTION", "Sélection"}};
    // The titles are UTF-8 bytes, so "N° ligne" and "Sélection" need fromUtf8; the column names
    // are plain ASCII and can go through QLatin1String.
    for (const auto& [champ, titre] : titres)
        liste_.FieldByName(QLatin1String(champ)).SetDisplayLabel(QString::fromUtf8(titre));
}

// From the current line of QrLigneDF, which the accounting computation has opened, to its end.
void TFrmParamComp4::Remplir()
{
    TSQuery& lignes = MdParamComp->QrLigneDF;
    // A closed query gives an empty list; it is not opened here.
    if (!lignes.Active())
        return;
    for (; !lignes.Eof(); lignes.Next()) {
        liste_.Append();
        liste_.FieldByName(QStringLiteral("DF_NUM")).SetAsString(lignes.FieldByName(QStringLiteral("DF_NUM")).AsString());
        liste_.FieldByName(QStringLiteral("DF_TYPE")).SetAsString(lignes.FieldByName(QStringLiteral("DF_TYPE")).AsString());
        liste_.FieldByName(QStringLiteral("DF_LIG")).SetAsInteger(lignes.FieldByName(QStringLiteral("DF_LIG")).AsInteger());
        // The text is read from ART_DESIGNATION_TXT but stored in ART_DESIGNATION, the column
        // given to the grid.
        liste_.FieldByName(QStringLiteral("ART_DESIGNATION")).SetAsString(lignes.FieldByName(QStringLiteral("ART_DESIGNATION_TXT")).AsString());
        liste_.FieldByName(QStringLiteral("SELECTION")).SetAsString(QStringLiteral("F"));
        liste_.Post();
    }
}

void TFrmParamComp4::Ecrire()
{
    for (liste_.First(); !liste_.Eof(); liste_.Next())
        ExecuterProcedure(MdParamComp->SpMajFactures2,
            {{"DF_NUM", liste_.FieldByName(QStringLiteral("DF_NUM")).AsString()},
                {"DF_TYPE", liste_.FieldByName(QStringLiteral("DF_TYPE")).AsString()},
                {"DF_LIG", liste_.FieldByName(QStringLiteral("DF_LIG")).AsInteger()},
                {"TYPE_BIENS",
                    liste_.FieldByName(QStringLiteral("SELECTION")).AsString() == QLatin1String("T") ? QStringLiteral("P") : QStringLiteral("M")}});
}
