/*
 * Fills the working sets of the open document, CdsLigFactAff for its lines and CdsInterventions
 * for their interventions, from the stored rows. The header's current record gives the key; both
 * sets are emptied, then each stored line is appended, copied field by field, completed from its
 * article and posted. A line flagged SERV_PERS brings its interventions along before it is posted.
 * Events and field validators are cut by local objects, so the place where these are declared and
 * the block that holds them decide how long each cut lasts.
 */
#include "ChargementDocument.h"

#include "Database.h"
#include "Designation.h"
#include "EvenementsCoupes.h"
#include "MFactures.h"
#include "OutilsFactures.h"
#include "TransactionGuard.h"

using namespace factures;

namespace {

// The working field and the stored column it is copied from.
const std::pair<const char*, const char*> champsCopies[] = {{"ID_EXERCICE", "ID_EXERCICE"}, {"DF_NUM", "DF_NUM"}, {"DF_TYPE", "DF_TYPE"},
    {"DF_LIG", "DF_LIG"}, {"ART_CODE", "ART_CODE"}, {"ART_LIBCOURT", "ART_LIBCOURT"}, {"TAR_ID", "TAR_ID"}, {"ARt_QTE", "ART_QTE"},
    {"ART_PU", "ART_PU"}, {"ART_PU_HT", "ART_PU_HT"}, {"DF_MNT_LIG", "DF_MNT_LIG"}, {"DF_MNT_LIG_HT", "DF_MNT_LIG_HT"}, {"DF_REMISE", "DF_REMISE"},
    {"DF_TYPE_REMISE", "DF_TYPE_REMISE"}, {"ART_DESIGNATION", "ART_DESIGNATION"}, {"DF_NB_LIG", "DF_NB_LIG"}, {"TYPE_ART", "TYPE_ART"},
    {"ART_UNITE", "UNITE"}, {"CODE_EP", "CODE_EP"}, {"MNT_EP", "MNT_EP"}, {"SERV_PERS", "SERV_PERS"}, {"CODE_NATURE", "CODE_NATURE"},
    {"CODE_ACTIVITE", "CODE_ACTIVITE"}, {"SP_TYPE_FACTURATION", "SP_TYPE_FACT"}, {"ART_LIEN_WEB", "ART_LIEN_WEB"}, {"DF_TYPE_TVA", "DF_TYPE_TVA"},
    {"MNT_A_ZERO", "MNT_A_ZERO"}, {"CODE_COMPTA", "CODE_COMPTA"}, {"COMPTE_TVA", "COMPTE_TVA"}, {"DF_SAUT_LIG", "DF_SAUT_LG"}};

const std::pair<const char*, const char*> interventionsCopiees[] = {{"ART_CODE", "ART_CODE"}, {"DF_NUM", "DF_NUM"}, {"DF_TYPE", "DF_TYPE"},
    {"DF_LIG", "DF_LIG"}, {"INT_CODE", "INT_CODE"}, {"DATE_PRESTA", "DATE_PRESTA"}, {"UNIT_J_H", "UNIT_J_H"}, {"INT_DUREE", "INT_DUREE"},
    {"DATE_PRESTA_DEBUT", "DATE_PRESTA_DEBUT"}, {"FACTURATION_MENS", "SP_FACTURATION_MENS"}};

// Reads the current record of Source and writes to that of Cible, which the caller has just put in
// insert state with Append.
void Copier(const TDataSet& Source, TDataSet& Cible, const auto& Champs)
{
    for (const auto& [cible, source] : Champs)
        Champ(Cible, cible).SetValue(Champ(Source, source).Value());
}

// The key comes from the working line still being appended, so its DF_NUM, DF_TYPE and DF_LIG must
// have been copied before the call.
void CopierInterventions(TMdFactures& Md)
{
    const TClientDataSet& ligne = Md.CdsLigFactAff;
    Rouvrir(Md.TblRechIntervention,
        {{"DF_NUM", Champ(ligne, "DF_NUM").Value()}, {"DF_TYPE", Champ(ligne, "DF_TYPE").Value()}, {"DF_LIG", Champ(ligne, "DF_LIG").Value()}});
    TClientDataSet& interventions = Md.CdsInterventions;
    const TEvenementCoupe nouvelle(interventions.OnNewRecord);
    for (Md.TblRechIntervention.First(); !Md.TblRechIntervention.Eof(); Md.TblRechIntervention.Next()) {
        interventions.Append();
        // Made anew for each row and dropped at the end of the pass, after Post, so the cut covers
        // the copy of both dates.
        const TValidateursCoupes dates(interventions, {"DATE_PRESTA", "DATE_PRESTA_DEBUT"});
        Copier(Md.TblRechIntervention, interventions, interventionsCopiees);
        interventions.Post();
    }
}

} // namespace
void ChargerLignesDocument(TMdFactures& Md)
{
    Journal(QStringLiteral("Visualiser"));
    // One transaction and one prepared reading of the articles serve every line: a document of
    // hundreds of lines opens at once. Nothing is written, so the guard's rollback ends it.
    const TTransactionGuard lecture(*Md.TblLigDF.Database());
    const TSQuery& entete = Md.TblFactures;
    Rouvrir(Md.TblLigDF,
        {{"ID_EXERCICE", Champ(entete, "ID_EXERCICE").Value()}, {"DF_NUM", Champ(entete, "DF_NUM").Value()},
            {"DF_TYPE", Champ(entete, "DF_TYPE").Value()}});

    TClientDataSet& lignes = Md.CdsLigFactAff;
    TClientDataSet& interventions = Md.CdsInterventions;
    {
        // The braces end this cut as soon as both sets are empty, before the loading starts.
        const TEvenementCoupe suppression(lignes.BeforeDelete);
        lignes.EmptyDataSet();
        interventions.EmptyDataSet();
    }
    Journal(QStringLiteral("TM RC %1").arg(lignes.RecordCount()));

    // These cuts last until the function returns, so they cover the final move to the first line
    // as well as each Append, copy and Post.
    const TEvenementCoupe avant(lignes.BeforePost);
    const TEvenementCoupe nouvelle(lignes.OnNewRecord);
    const TEvenementCoupe insertion(lignes.AfterInsert);
    const TEvenementCoupe edition(lignes.AfterEdit);
    const TEvenementCoupe apres(lignes.AfterPost);
    const TEvenementCoupe defilement(lignes.AfterScroll);
    const TValidateursCoupes validateurs(
        lignes, {"ART_CODE", "ART_PU", "ART_PU_HT", "ARt_QTE", "DF_TYPE_REMISE", "TYPE_ART", "TAR_ID", "DF_TYPE_TVA"});
    const TEvenementCoupe typeRemise(Champ(lignes, "DF_TYPE_REMISE").OnChange);
    TSQuery& stockees = Md.TblLigDF;
    Md.QrArticle.Prepare();
    for (stockees.First(); !stockees.Eof(); stockees.Next()) {
        Journal(QStringLiteral("TM insert ")
            + QStringList{Champ(stockees, "DF_NUM").AsString(), Champ(stockees, "DF_TYPE").AsString(), Champ(stockees, "DF_LIG").AsString(),
                Champ(stockees, "ART_CODE").AsString(), Champ(stockees, "ART_QTE").AsString(), Champ(stockees, "ART_PU").AsString(),
                Champ(stockees, "DF_MNT_LIG").AsString(), Champ(stockees, "DF_REMISE").AsString(), Champ(stockees, "DF_TYPE_REMISE").AsString()}
                  .join(QLatin1Char(' ')));
        lignes.Append();
        Copier(stockees, lignes, champsCopies);
        const QString article = Champ(stockees, "ART_CODE").AsString();
        Rouvrir(Md.QrArticle, {{"Art_code", article}});
        // A line without an article code, or whose code the article query does not find, gets an
        // empty description and the value F rather than anything read from the article.
        const bool connu = !article.isEmpty() && !Md.QrArticle.IsEmpty();
        Champ(lignes, "DESCRIPTION_SAP").SetAsString(connu ? Champ(Md.QrArticle, "SP_DESCRIPTION_SAP").AsString() : QString());
        Champ(lignes, "SAP_API_TIERS").SetAsString(connu ? Champ(Md.QrArticle, "SAP_API_TIERS").AsString() : non);
        Champ(lignes, "ART_DESIGNATION_TXT").SetAsString(TexteDesignation(Champ(stockees, "ART_DESIGNATION").AsString()));
        if (Champ(stockees, "SERV_PERS").AsString() == oui)
            CopierInterventions(Md);
        lignes.Post();
    }
    Md.QrArticle.UnPrepare();
    // The loop leaves the cursor on the last line appended; the set is handed over on its first.
    lignes.First();
}
