#pragma once
// What the copies of a document into the working sets of the sales data module share (a quote
// imported into a new document, the lines of an invoice a new credit note refunds): the rules of
// the working lines kept off while they are filled, the number of the document written into its
// working sets, its options row, and the article data a copied line takes.

#include "DataSet.h"
#include "EvenementsCoupes.h"
#include "MFactures.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

#include <QScopeGuard>

#include <functional>
#include <initializer_list>

namespace factures {

using namespace donnees;

// The entry rules, the defaults, the memory of the current line and the field validators of the
// working lines stay off for the life of the object, and come back even when the copy fails. A
// copied line keeps the amounts of its source; the totals are computed again once it is done.
class TReglesLignesCoupees {
public:
    explicit TReglesLignesCoupees(TDataSet& Lignes)
        : avant_(Lignes.BeforePost)
        , nouvelle_(Lignes.OnNewRecord)
        , insertion_(Lignes.AfterInsert)
        , edition_(Lignes.AfterEdit)
        , apres_(Lignes.AfterPost)
        , defilement_(Lignes.AfterScroll)
        , validateurs_(Lignes, {"ART_CODE", "ART_PU", "ART_PU_HT", "ARt_QTE", "DF_TYPE_REMISE", "TYPE_ART", "TAR_ID", "DF_TYPE_TVA"})
        , typeRemise_(Champ(Lignes, "DF_TYPE_REMISE").OnChange)
    {
    }
    TReglesLignesCoupees(const TReglesLignesCoupees&) = delete;
    TReglesLignesCoupees& operator=(const TReglesLignesCoupees&) = delete;

private:
    TEvenementCoupe<TDataSet::Event> avant_, nouvelle_, insertion_, edition_, apres_, defilement_;
    TValidateursCoupes validateurs_;
    TEvenementCoupe<std::function<void(TField&)>> typeRemise_;
};

// Those columns of the source's current row into the target's current row.
inline void CopierChamps(const TDataSet& Source, TDataSet& Cible, std::initializer_list<const char*> Colonnes)
{
    for (const char* nom : Colonnes)
        Champ(Cible, nom).SetValue(Champ(Source, nom).Value());
}

// Writes the number into every record of a working set, with its rules off: a renumbering is no
// entry. The current record stays current, also when a write fails.
inline void Renumeroter(TDataSet& Travail, const QString& Numero)
{
    const TEvenementCoupe avant(Travail.BeforePost);
    const TEvenementCoupe apres(Travail.AfterPost);
    const TEvenementCoupe edition(Travail.AfterEdit);
    const TEvenementCoupe defilement(Travail.AfterScroll);
    const int position = Travail.RecNo();
    const auto remettre = qScopeGuard([&] {
        if (position > 0)
            Travail.SetRecNo(position);
    });
    for (Travail.First(); !Travail.Eof(); Travail.Next()) {
        Travail.Edit();
        Champ(Travail, "DF_NUM").SetAsString(Numero);
        Travail.Post();
    }
}

// The options row of the new document in edit (appended when there is none) under its number and
// kind, with no cash discount and the discount on the fees as the settings say; the caller gives
// it its fees and posts it into the cache.
inline TSQuery& EditerOptions(TMdFactures& Md, const QString& Numero, const QString& Type)
{
    TSQuery& options = Md.TblFactOpt;
    if (!options.Active())
        Rouvrir(options, {{"DF_NUM", Numero}, {"DF_TYPE", Type}});
    if (options.IsEmpty())
        options.Append();
    else
        MettreEnEdition(options);
    Champ(options, "DF_NUM").SetAsString(Numero);
    Champ(options, "DF_TYPE").SetAsString(Type);
    Champ(options, "DF_ESCOMPTE").SetAsFloat(0);
    Champ(options, "REM_FDD").SetAsString(ParamGeneraux->WRemFDD() ? oui : non);
    Champ(options, "REM_FDP").SetAsString(ParamGeneraux->WRemFDP() ? oui : non);
    return options;
}

// The working line being filled takes from its article whether its designation carries the
// period of a personal service and whether the immediate advance applies to it ("F" without an
// article).
inline void DonneesArticle(TMdFactures& Md, TDataSet& Ligne)
{
    const QString article = Champ(Ligne, "ART_CODE").AsString();
    if (!article.isEmpty())
        Rouvrir(Md.QrArticle, {{"Art_code", article}});
    const bool connu = !article.isEmpty() && !Md.QrArticle.IsEmpty();
    Champ(Ligne, "DESCRIPTION_SAP").SetAsString(connu ? Champ(Md.QrArticle, "SP_DESCRIPTION_SAP").AsString() : QString());
    Champ(Ligne, "SAP_API_TIERS").SetAsString(connu ? Champ(Md.QrArticle, "SAP_API_TIERS").AsString() : non);
}

} // namespace factures
