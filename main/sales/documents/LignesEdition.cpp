/*
 * Builds in memory what a layout needs to print one stored document. Each stored line is copied
 * through a table of column pairs, then completed with its discount, its net amount and its VAT
 * rate, in the price mode of the header. The VAT breakdown is computed last, from the same header
 * values. The results stay in the shared base data module, so preparing another document replaces
 * them. The data module's method of the same name passes its own header and lines, which must
 * already be open on the document.
 */
#include "LignesEdition.h"

#include "MBaseFactDev.h"
#include "MFactures.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "TotauxDocument.h"

#include <utility>

using namespace donnees;

namespace {

// The columns a printed line takes from the stored one, under its name there.
const std::pair<const char*, const char*> colonnesLigne[] = {{"ID_EXERCICE", "ID_EXERCICE"}, {"DF_NUM", "DF_NUM"}, {"DF_LIG", "DF_LIG"},
    {"ART_CODE", "ART_CODE"}, {"ART_LIBCOURT", "ART_LIBCOURT"}, {"ART_QTE", "ART_QTE"}, {"ART_PU", "ART_PU"}, {"ART_PU_HT", "ART_PU_HT"},
    {"DF_MNT_LIG", "DF_MNT_LIG"}, {"DF_MNT_LIG_HT", "DF_MNT_LIG_HT"}, {"DF_REMISE", "DF_REMISE"}, {"DF_TYPE_REMISE", "DF_TYPE_REMISE"},
    {"ART_DESIGNATION", "ART_DESIGNATION"}, {"DF_NB_LIG", "DF_NB_LIG"}, {"TYP_ART", "TYPE_ART"}, {"CODE_EP", "CODE_EP"}, {"MNT_EP", "MNT_EP"},
    {"ART_UNITE", "UNITE"}, {"SERV_PERS", "SERV_PERS"}, {"CODE_NATURE", "CODE_NATURE"}, {"CODE_ACTIVITE", "CODE_ACTIVITE"},
    {"SP_TYPE_FACTURATION", "SP_TYPE_FACT"}, {"ART_LIEN_WEB", "ART_LIEN_WEB"}, {"DF_TYPE_TVA", "DF_TYPE_TVA"}};

} // namespace

void RemplirLignesEdition(const TDataSet& TblFactures, TDataSet& TblLigDF)
{
    // The breakdown reads the options and the rates of the document: one read-only transaction.
    const TReadGuard lecture(MdBaseFactDev->VaDovuzADO);
    // This dataset is shared by all who print, so it is emptied or created first; rows left from
    // the document prepared before would otherwise be printed with this one.
    TClientDataSet& lignes = MdBaseFactDev->CdsLigFact;
    if (lignes.Active())
        lignes.EmptyDataSet();
    else
        lignes.CreateDataSet();

    const QString numero = Champ(TblFactures, "DF_NUM").AsString();
    const QString type = Champ(TblFactures, "DF_TYPE").AsString();
    const QString typeRemise = Champ(TblFactures, "DF_TYPE_REMISE").AsString();
    const double remise = Champ(TblFactures, "DF_REMISE").AsFloat();
    const bool ttc = Champ(TblFactures, "FACTURER_TTC").AsString() == oui;
    const bool debours = Champ(TblFactures, "DF_DEBOURS").AsString() == oui;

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
            // A disbursement document that is not invoiced including VAT still takes the prices
            // including VAT below, but it is not marked oui here.
            if (ttc)
                Champ(lignes, "FACTURER_TTC").SetAsString(oui);
            prix = Champ(TblLigDF, "ART_PU").AsFloat();
            base = Champ(TblLigDF, "DF_MNT_LIG").AsFloat();
        }
        const QString typeLigne = Champ(TblLigDF, "DF_TYPE_REMISE").AsString();
        const double remiseLigne = Champ(TblLigDF, "DF_REMISE").AsFloat();
        double montantRemise = 0;
        // With a price of 100, a quantity of 2 and a stored amount of 200: P with 10 gives a net
        // of 90 / 100 * 200 = 180 and a discount of 20; M with 15 gives 185 and 15; A gives 200
        // and 0. The discount is measured from the stored amount, the net from price and quantity.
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
        // A line without one of the three discount types gets price times quantity, since
        // montantRemise stayed 0. In the P example above it is 200 - 20 = 180.
        const double net = prix * quantite - montantRemise;
        Champ(lignes, "DF_MNT_LIG_TTC").SetAsFloat(net);

        const QString code = Champ(TblLigDF, "DF_TYPE_TVA").AsString();
        Champ(lignes, "DF_TAUX_TVA").SetAsFloat(TauxTVACode(code));
        lignes.Post();
    }
    // The breakdown of the totals and of the posting: a disbursement document counts including VAT.
    MdBaseFactDev->VentilerTabTVA(numero, type, typeRemise, ttc || debours ? oui : non, remise);
    lignes.First();
}

// The leading :: is required: inside the class the plain name finds this method, which takes no
// arguments, and hides the free function.
void TMdFactures::RemplirLignesEdition()
{
    ::RemplirLignesEdition(TblFactures, TblLigDF);
}
