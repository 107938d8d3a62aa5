// The print working set of the open document: its stored lines copied into the base data module's
// CdsLigFact with the amounts the layouts print, and each line added to the VAT breakdown.

#include "MFactures.h"

#include "OutilsFactures.h"
#include "ReadGuard.h"
#include "TotauxDocument.h"

#include <utility>

using namespace factures;

namespace {

// The columns a printed line takes from the stored one, under its name there.
const std::pair<const char*, const char*> colonnesLigne[] = {{"ID_EXERCICE", "ID_EXERCICE"}, {"DF_NUM", "DF_NUM"}, {"DF_LIG", "DF_LIG"},
    {"ART_CODE", "ART_CODE"}, {"ART_LIBCOURT", "ART_LIBCOURT"}, {"ART_QTE", "ART_QTE"}, {"ART_PU", "ART_PU"}, {"ART_PU_HT", "ART_PU_HT"},
    {"DF_MNT_LIG", "DF_MNT_LIG"}, {"DF_MNT_LIG_HT", "DF_MNT_LIG_HT"}, {"DF_REMISE", "DF_REMISE"}, {"DF_TYPE_REMISE", "DF_TYPE_REMISE"},
    {"ART_DESIGNATION", "ART_DESIGNATION"}, {"DF_NB_LIG", "DF_NB_LIG"}, {"TYP_ART", "TYPE_ART"}, {"CODE_EP", "CODE_EP"}, {"MNT_EP", "MNT_EP"},
    {"ART_UNITE", "UNITE"}, {"SERV_PERS", "SERV_PERS"}, {"CODE_NATURE", "CODE_NATURE"}, {"CODE_ACTIVITE", "CODE_ACTIVITE"},
    {"SP_TYPE_FACTURATION", "SP_TYPE_FACT"}, {"ART_LIEN_WEB", "ART_LIEN_WEB"}, {"DF_TYPE_TVA", "DF_TYPE_TVA"}};

// A column of the options row; null when the document has none.
QVariant Option(const TDataSet& Options, const char* Nom)
{
    return Options.Active() && !Options.IsEmpty() ? Champ(Options, Nom).Value() : QVariant();
}

} // namespace

void TMdFactures::RemplirLignesEdition(bool AvecFrais)
{
    // Each posted line asks its rate of the database: one read-only transaction for them all.
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    TClientDataSet& lignes = MdBaseFactDev->CdsLigFact;
    if (lignes.Active())
        lignes.EmptyDataSet();
    else
        lignes.CreateDataSet();

    const QString numero = Champ(TblFactures, "DF_NUM").AsString();
    const QString type = Champ(TblFactures, "DF_TYPE").AsString();
    const QString typeRemise = Champ(TblFactures, "DF_TYPE_REMISE").AsString();
    const double remise = Champ(TblFactures, "DF_REMISE").AsFloat();
    const QString facturerTTC = Champ(TblFactures, "FACTURER_TTC").AsString();
    const bool ttc = facturerTTC == oui;
    const bool debours = Champ(TblFactures, "DF_DEBOURS").AsString() == oui;
    const QString remFDP = Option(TblFactOpt, "REM_FDP").toString();
    const QString remFDD = Option(TblFactOpt, "REM_FDD").toString();

    // Every rate entry of the code, as the breakdown takes one amount per entry.
    const auto ajouter = [&](const QString& Code, double Montant, bool PremierFrais, bool SecondFrais) {
        for (const TStructTVA& taux : TabTauxTVA)
            if (taux.CodeTVA == Code)
                MdBaseFactDev->CalculLigneTabTVA(
                    numero, type, Code, taux.Libelle, typeRemise, taux.Taux, Montant, remise, PremierFrais, SecondFrais, remFDP, remFDD, facturerTTC);
    };

    for (TblLigDF.First(); !TblLigDF.Eof(); TblLigDF.Next()) {
        lignes.Append();
        for (const auto& [cible, source] : colonnesLigne)
            Champ(lignes, cible).SetValue(Champ(TblLigDF, source).Value());
        Champ(lignes, "SELECTED").SetAsString(non);

        // The amounts in the document's entry mode; a disbursement document counts with its prices
        // including VAT. Nothing is rounded: the layouts round what they print.
        const double quantite = Champ(TblLigDF, "ART_QTE").AsFloat();
        double prix = 0, base = 0;
        if (!ttc && !debours) {
            Champ(lignes, "FACTURER_TTC").SetAsString(non);
            prix = Champ(TblLigDF, "ART_PU_HT").AsFloat();
            base = Champ(TblLigDF, "DF_MNT_LIG_HT").AsFloat();
        } else {
            if (ttc)
                Champ(lignes, "FACTURER_TTC").SetAsString(oui);
            prix = Champ(TblLigDF, "ART_PU").AsFloat();
            base = Champ(TblLigDF, "DF_MNT_LIG").AsFloat();
        }
        const QString typeLigne = Champ(TblLigDF, "DF_TYPE_REMISE").AsString();
        const double remiseLigne = Champ(TblLigDF, "DF_REMISE").AsFloat();
        double montantRemise = 0;
        if (typeLigne == QLatin1String("P") || typeLigne == QLatin1String("M") || typeLigne == QLatin1String("A")) {
            double net = prix * quantite;
            if (typeLigne == QLatin1String("P"))
                net = (100 - remiseLigne) / 100 * (prix * quantite);
            else if (typeLigne == QLatin1String("M"))
                net = prix * quantite - remiseLigne;
            montantRemise = typeLigne == QLatin1String("A") ? 0 : base - net;
            Champ(lignes, "DF_MNT_HT_REMISE").SetAsFloat(net);
            Champ(lignes, "DF_MNT_REMISE").SetAsFloat(montantRemise);
        }
        const double net = prix * quantite - montantRemise;
        Champ(lignes, "DF_MNT_LIG_TTC").SetAsFloat(net);

        const QString code = Champ(TblLigDF, "DF_TYPE_TVA").AsString();
        Champ(lignes, "DF_TAUX_TVA").SetAsFloat(TauxTVACode(code));
        ajouter(code, net, false, false);
        lignes.Post();
    }

    if (AvecFrais) {
        // The file fee goes with the first fee flag, the shipping with the second: that is the
        // order in which the breakdown reads REM_FDP and REM_FDD for them.
        const double dossier = Option(TblFactOpt, "DF_FRAIS_DOSSIER").toDouble();
        if (dossier > 0)
            ajouter(Option(TblFactOpt, "DF_TYPE_TVA_DOSSIER").toString(), dossier, true, false);
        const double port = Option(TblFactOpt, "DF_FRAIS_PORT").toDouble();
        if (port > 0)
            ajouter(Option(TblFactOpt, "DF_TYPE_TVA_PORT").toString(), port, false, true);
        ArrondirTabTVA();
    }
    lignes.First();
}
