/*
 * Rebuilds the working lines and interventions of a document from its stored rows.
 * ChargerLignesDocument empties both sets, cuts the events and validators of the lines, reads the
 * articles into a map, then appends one working line per stored line. Field pairs resolved before
 * each loop do the copying, and a personal-services line also brings in its interventions before
 * it is posted. The order matters: the interventions are looked up by the keys just copied into
 * the working line.
 */
#include "ChargementDocument.h"

#include "Database.h"
#include "Designation.h"
#include "EvenementsCoupes.h"
#include "MFactures.h"
#include "OutilsDonnees.h"
#include "Query.h"

#include "ReadGuard.h"

#include <unordered_map>
#include <vector>

using namespace donnees;

namespace {

// The working field and the stored column it is copied from.
const std::pair<const char*, const char*> champsCopies[] = {{"ID_EXERCICE", "ID_EXERCICE"}, {"DF_NUM", "DF_NUM"}, {"DF_TYPE", "DF_TYPE"},
    {"DF_LIG", "DF_LIG"}, {"ART_CODE", "ART_CODE"}, {"ART_LIBCOURT", "ART_LIBCOURT"}, {"TAR_ID", "TAR_ID"}, {"ARt_QTE", "ART_QTE"},
    {"ART_PU", "ART_PU"}, {"ART_PU_HT", "ART_PU_HT"}, {"DF_MNT_LIG", "DF_MNT_LIG"}, {"DF_MNT_LIG_HT", "DF_MNT_LIG_HT"}, {"DF_REMISE", "DF_REMISE"},
    {"DF_TYPE_REMISE", "DF_TYPE_REMISE"}, {"ART_DESIGNATION", "ART_DESIGNATION"}, {"DF_NB_LIG", "DF_NB_LIG"}, {"TYPE_ART", "TYPE_ART"},
    {"ART_UNITE", "UNITE"}, {"CODE_EP", "CODE_EP"}, {"MNT_EP", "MNT_EP"}, {"SERV_PERS", "SERV_PERS"}, {"CODE_NATURE", "CODE_NATURE"},
    {"CODE_ACTIVITE", "CODE_ACTIVITE"}, {"SP_TYPE_FACTURATION", "SP_TYPE_FACT"}, {"ART_LIEN_WEB", "ART_LIEN_WEB"}, {"DF_TYPE_TVA", "DF_TYPE_TVA"},
    {"MNT_A_ZERO", "MNT_A_ZERO"}, {"CODE_COMPTA", "CODE_COMPTA"}, {"COMPTE_TVA", "COMPTE_TVA"}, {"DF_SAUT_LIG", "DF_SAUT_LG"}};

// Working field first, stored column second, as in the table above; only FACTURATION_MENS is read
// from a column of another name.
const std::pair<const char*, const char*> interventionsCopiees[] = {{"ART_CODE", "ART_CODE"}, {"DF_NUM", "DF_NUM"}, {"DF_TYPE", "DF_TYPE"},
    {"DF_LIG", "DF_LIG"}, {"INT_CODE", "INT_CODE"}, {"DATE_PRESTA", "DATE_PRESTA"}, {"UNIT_J_H", "UNIT_J_H"}, {"INT_DUREE", "INT_DUREE"},
    {"DATE_PRESTA_DEBUT", "DATE_PRESTA_DEBUT"}, {"FACTURATION_MENS", "SP_FACTURATION_MENS"}};

// The fields of a copy, found once for every row it copies.
using TChampsCopies = std::vector<std::pair<TField*, const TField*>>;

// The pairs hold bare pointers to the fields of both sets, so they must not outlive those fields.
// A field gives the value of its set's current row, which is why one list serves the whole loop.
TChampsCopies ChampsDeCopie(const TDataSet& Source, const TDataSet& Cible, const auto& Champs)
{
    TChampsCopies champs;
    for (const auto& [cible, source] : Champs)
        champs.emplace_back(&Champ(Cible, cible), &Champ(Source, source));
    return champs;
}

// Writes into the target's current row, so the callers append a row first and post it afterwards.
void Copier(const TChampsCopies& Champs)
{
    for (const auto& [cible, source] : Champs)
        cible->SetValue(source->Value());
}

// Expects the working line to hold its number, kind and line number already; it may still be
// unposted, as it is when the loading loop calls this.
void CopierInterventions(TMdFactures& Md)
{
    const TClientDataSet& ligne = Md.CdsLigFactAff;
    Rouvrir(Md.TblRechIntervention,
        {{"DF_NUM", Champ(ligne, "DF_NUM").Value()}, {"DF_TYPE", Champ(ligne, "DF_TYPE").Value()}, {"DF_LIG", Champ(ligne, "DF_LIG").Value()}});
    TClientDataSet& interventions = Md.CdsInterventions;
    // Cut for the whole loop, so that Append does not run the new-row handler on rows whose values
    // come from storage.
    const TEvenementCoupe nouvelle(interventions.OnNewRecord);
    const TChampsCopies champs = ChampsDeCopie(Md.TblRechIntervention, interventions, interventionsCopiees);
    for (Md.TblRechIntervention.First(); !Md.TblRechIntervention.Eof(); Md.TblRechIntervention.Next()) {
        interventions.Append();
        // Lives for one turn of the loop: the two date validators stay off through the copy and
        // the Post, then the next row makes its own cut.
        const TValidateursCoupes dates(interventions, {"DATE_PRESTA", "DATE_PRESTA_DEBUT"});
        Copier(champs);
        interventions.Post();
    }
}

// What the lines take of their articles.
struct TArticleLigne {
    QString DescriptionSAP;
    QString ApiTiers;
};

// The articles of the document's stored lines by the code the lines hold, read at once: a
// document of hundreds of lines opens without a query a line.
std::unordered_map<QString, TArticleLigne> ArticlesDesLignes(const TDataSet& Entete)
{
    TQuery articles;
    articles.SetDatabase(Entete.Database());
    // DISTINCT returns a repeated article once: 300 lines using 12 articles give 12 rows, not 300.
    // The inner join drops codes without an article, which are then absent from the map.
    articles.SetSQL(QStringLiteral("SELECT DISTINCT L.ART_CODE, A.SP_DESCRIPTION_SAP, A.SAP_API_TIERS FROM LIGNE_DF L "
                                   "JOIN ARTICLES A ON A.ART_CODE = L.ART_CODE "
                                   "WHERE L.ID_EXERCICE = :ID_EXERCICE AND L.DF_NUM = :DF_NUM AND L.DF_TYPE = :DF_TYPE"));
    Rouvrir(articles,
        {{"ID_EXERCICE", Champ(Entete, "ID_EXERCICE").Value()}, {"DF_NUM", Champ(Entete, "DF_NUM").Value()},
            {"DF_TYPE", Champ(Entete, "DF_TYPE").Value()}});
    std::unordered_map<QString, TArticleLigne> lus;
    for (articles.First(); !articles.Eof(); articles.Next())
        lus.emplace(Champ(articles, "ART_CODE").AsString(),
            TArticleLigne{Champ(articles, "SP_DESCRIPTION_SAP").AsString(), Champ(articles, "SAP_API_TIERS").AsString()});
    return lus;
}

} // namespace

void ChargerLignesDocument(TMdFactures& Md)
{
    Journal(QStringLiteral("Visualiser"));
    // One read-only transaction and one reading of the articles serve every line: a document of
    // hundreds of lines opens at once.
    const TReadGuard lecture(*Md.TblLigDF.Database());
    const TSQuery& entete = Md.TblFactures;
    Rouvrir(Md.TblLigDF,
        {{"ID_EXERCICE", Champ(entete, "ID_EXERCICE").Value()}, {"DF_NUM", Champ(entete, "DF_NUM").Value()},
            {"DF_TYPE", Champ(entete, "DF_TYPE").Value()}});

    TClientDataSet& lignes = Md.CdsLigFactAff;
    TClientDataSet& interventions = Md.CdsInterventions;
    {
        // Kept in its own block, so that the deletion handler is off only while the sets are
        // emptied.
        const TEvenementCoupe suppression(lignes.BeforeDelete);
        lignes.EmptyDataSet();
        interventions.EmptyDataSet();
    }
    Journal(QStringLiteral("TM RC %1").arg(lignes.RecordCount()));

    // These cuts last until the function returns or throws, so they cover each Append, copy and
    // Post as well as the final move to the first row.
    const TEvenementCoupe avant(lignes.BeforePost);
    const TEvenementCoupe nouvelle(lignes.OnNewRecord);
    const TEvenementCoupe insertion(lignes.AfterInsert);
    const TEvenementCoupe edition(lignes.AfterEdit);
    const TEvenementCoupe apres(lignes.AfterPost);
    const TEvenementCoupe defilement(lignes.AfterScroll);
    // The fields are filled one after another, so a validator running during the copy would see a
    // half-filled line and could change values already stored.
    const TValidateursCoupes validateurs(
        lignes, {"ART_CODE", "ART_PU", "ART_PU_HT", "ARt_QTE", "DF_TYPE_REMISE", "TYPE_ART", "TAR_ID", "DF_TYPE_TVA"});
    const TEvenementCoupe typeRemise(Champ(lignes, "DF_TYPE_REMISE").OnChange);
    TSQuery& stockees = Md.TblLigDF;
    // Read before the loop, so that each line costs a map lookup rather than a query.
    const std::unordered_map<QString, TArticleLigne> articles = ArticlesDesLignes(entete);
    const TChampsCopies champs = ChampsDeCopie(stockees, lignes, champsCopies);
    const TField& code = Champ(stockees, "ART_CODE");
    const TField& designation = Champ(stockees, "ART_DESIGNATION");
    const TField& servicePersonne = Champ(stockees, "SERV_PERS");
    TField& descriptionSAP = Champ(lignes, "DESCRIPTION_SAP");
    TField& apiTiers = Champ(lignes, "SAP_API_TIERS");
    TField& texte = Champ(lignes, "ART_DESIGNATION_TXT");
    for (stockees.First(); !stockees.Eof(); stockees.Next()) {
        // The text is made only for the log that writes it.
        if (ModeDebug)
            Journal(QStringLiteral("TM insert ")
                + QStringList{Champ(stockees, "DF_NUM").AsString(), Champ(stockees, "DF_TYPE").AsString(), Champ(stockees, "DF_LIG").AsString(),
                    code.AsString(), Champ(stockees, "ART_QTE").AsString(), Champ(stockees, "ART_PU").AsString(),
                    Champ(stockees, "DF_MNT_LIG").AsString(), Champ(stockees, "DF_REMISE").AsString(), Champ(stockees, "DF_TYPE_REMISE").AsString()}
                      .join(QLatin1Char(' ')));
        // The computed columns follow when the line posts, once its values are all in.
        lignes.Append();
        // Comes before the interventions, whose search reads DF_NUM, DF_TYPE and DF_LIG from this
        // working line.
        Copier(champs);
        const QString article = code.AsString();
        // An empty code skips the lookup and counts as not found, like a code absent from the map.
        const auto connu = article.isEmpty() ? articles.end() : articles.find(article);
        descriptionSAP.SetAsString(connu != articles.end() ? connu->second.DescriptionSAP : QString());
        // A line without a known article gets an explicit "no" here, whereas its description is
        // left empty.
        apiTiers.SetAsString(connu != articles.end() ? connu->second.ApiTiers : non);
        texte.SetAsString(TexteDesignation(designation.AsString()));
        // Tested on the stored line; the interventions are appended and posted while the working
        // line is still being inserted.
        if (servicePersonne.AsString() == oui)
            CopierInterventions(Md);
        lignes.Post();
    }
    // The scroll handler is still cut here, so returning to the first row does not run it.
    lignes.First();
}
