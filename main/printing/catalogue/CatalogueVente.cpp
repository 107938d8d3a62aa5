/*
 * Turns a kind of document, a VAT status, a grouping choice and an output into a function that
 * builds the matching layout. The choice is a walk through constant tables: the kind gives its
 * folder and its families, and a family gives a grid of builders indexed by output and VAT. Small
 * templates adapt the differing constructors to one signature. The datasets are read only when a
 * builder is called, so choosing a member needs none of them and a missing one shows up at
 * building time.
 */
#include "CatalogueVente.h"

#include "FEFactureAA_IMPPDF.h"
#include "FEFactureAA_PDF.h"
#include "FEFactureAA_PDF_TVA.h"
#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAA.h"
#include "FEFacturesAA_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE2_TVA.h"
#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"
#include "FEFactures_AAIMPPDF_TVA.h"
#include "FEFactures_AC.h"
#include "FEFactures_ACIMPPDF.h"
#include "FEFactures_ACIMPPDF_TVA.h"
#include "FEFactures_AC_PDF.h"
#include "FEFactures_AC_PDF_TVA.h"
#include "FEFactures_AC_TVA.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Turns an optional pointer into a reference for the constructors, and stops with the dataset's
// name when the caller did not supply it.
template <class T> T& Lu(T* Donnee, const char* Nom)
{
    if (Donnee == nullptr)
        throw std::logic_error(std::string("Le jeu de données ") + Nom + " de l'édition n'est pas donné");
    return *Donnee;
}

// Each family binds its members' arguments: the members with VAT read the customer too.
template <class T> std::unique_ptr<TEditionVente> Vente(const TDonneesVente& D, bool NoirEtBlanc)
{
    // Client is required for this family whatever the VAT status, since Lu is applied to it for
    // members without VAT too.
    return std::make_unique<T>(Lu(D.Document, "Document"), Lu(D.Options, "Options"), Lu(D.Client, "Client"), NoirEtBlanc, D.Choix);
}

template <class T> std::unique_ptr<TEditionVente> Avoir(const TDonneesVente& D, bool NoirEtBlanc)
{
    // The compiler picks the branch from the constructors T has: with the customer when T accepts
    // one, without it otherwise, and then Client may be null. The test spells out the exact
    // parameter types, so a changed constructor moves its member to the other branch.
    if constexpr (std::is_constructible_v<T, TDataSet&, TDataSet&, TQuery&, TQuery&, bool, const TChoixEdition&>)
        return std::make_unique<T>(Lu(D.Document, "Document"), Lu(D.Options, "Options"), Lu(D.Remboursements, "Remboursements"),
            Lu(D.Client, "Client"), NoirEtBlanc, D.Choix);
    else
        return std::make_unique<T>(
            Lu(D.Document, "Document"), Lu(D.Options, "Options"), Lu(D.Remboursements, "Remboursements"), NoirEtBlanc, D.Choix);
}

template <class T> std::unique_ptr<TEditionVente> Acompte(const TDonneesVente& D, bool NoirEtBlanc)
{
    // The same choice as in Avoir, made on the constructor that takes a customer after the two
    // datasets.
    if constexpr (std::is_constructible_v<T, TDataSet&, TDataSet&, TQuery&, bool, const TChoixEdition&>)
        return std::make_unique<T>(Lu(D.Document, "Document"), Lu(D.Acompte, "Acompte"), Lu(D.Client, "Client"), NoirEtBlanc, D.Choix);
    else
        return std::make_unique<T>(Lu(D.Document, "Document"), Lu(D.Acompte, "Acompte"), NoirEtBlanc, D.Choix);
}

template <class T> std::unique_ptr<TEditionVente> AvoirAcompte(const TDonneesVente& D, bool NoirEtBlanc)
{
    // This family reads no options: the customer, when the member takes one, follows the refunds
    // directly.
    if constexpr (std::is_constructible_v<T, TDataSet&, TQuery&, TQuery&, bool, const TChoixEdition&>)
        return std::make_unique<T>(Lu(D.Document, "Document"), Lu(D.Remboursements, "Remboursements"), Lu(D.Client, "Client"), NoirEtBlanc, D.Choix);
    else
        return std::make_unique<T>(Lu(D.Document, "Document"), Lu(D.Remboursements, "Remboursements"), NoirEtBlanc, D.Choix);
}

using TFabrique = std::unique_ptr<TEditionVente> (*)(const TDonneesVente&, bool);

// A family's members: by output (paper, PDF like paper, plain PDF), without VAT then with VAT.
struct TFamille {
    // The first index is a TColonne, the second is 0 without VAT and 1 with it: Membres[2][1] is
    // the plain PDF with VAT.
    std::array<std::array<TFabrique, 2>, 3> Membres;
    const char* Ordre;
};

// The values are the row numbers of Membres, so their order must stay that of the tables below.
enum TColonne { ColPapier, ColPdfCommePapier, ColPdf };

const TFamille OrdreSaisie
    = {{{{Vente<TFrmEFactureAE2>, Vente<TFrmEFactureAE2_TVA>}, {Vente<TFrmEFactureAE2_IMPPDF>, Vente<TFrmEFactureAE2_IMPPDF_TVA>},
           {Vente<TFrmEFactureAE2_PDF>, Vente<TFrmEFactureAE2_PDF_TVA>}}},
        "DF_NB_LIG"};
// Goods before services, each group in the order of entry.
const TFamille Regroupee = {{{{Vente<TFrmEFactureAE3>, Vente<TFrmEFactureAE3_TVA>}, {Vente<TFrmEFactureAE3IMPPDF>, Vente<TFrmEFactureAE3IMPPDF_TVA>},
                                {Vente<TFrmFacturesAE3_PDF>, Vente<TFrmFacturesAE3_PDF_TVA>}}},
    "TYP_ART;DF_NB_LIG"};
const TFamille Avoirs = {{{{Avoir<TFrmEFactureAV>, Avoir<TFrmEFactureAV_TVA>}, {Avoir<TFrmEFacturesAV_IMPPDF>, Avoir<TFrmEFacturesAV_IMPPDF_TVA>},
                             {Avoir<TFrmEFacturesAV_PDF>, Avoir<TFrmEFacturesAV_PDF_TVA>}}},
    "DF_NB_LIG"};
const TFamille Acomptes
    = {{{{Acompte<TFrmEFactures_AC>, Acompte<TFrmEFactures_AC_TVA>}, {Acompte<TFrmEFactures_ACIMPPDF>, Acompte<TFrmEFactures_ACIMPPDF_TVA>},
           {Acompte<TFrmEFactures_AC_PDF>, Acompte<TFrmEFactures_AC_PDF_TVA>}}},
        ""};
const TFamille AvoirsAcompte = {
    {{{AvoirAcompte<TFrmEFactureAA>, AvoirAcompte<TFrmEFactureAA_TVA>}, {AvoirAcompte<TFrmEFactureAAIMPPDF>, AvoirAcompte<TFrmEFactureAAIMPPDF_TVA>},
        {AvoirAcompte<TFrmEFactureAA_PDF>, AvoirAcompte<TFrmEFactureAA_PDF_TVA>}}},
    ""};

// The kinds: their folder, their family, and the grouped family of the kinds that have one.
struct TGenre {
    const char* Type;
    // A pointer to a method, not a path: the folder is read when the caller invokes it on its own
    // TChemins object.
    QString (TChemins::*Dossier)() const;
    const TFamille* Famille;
    // When null, the request for a grouped model is ignored and the ordinary family serves.
    const TFamille* FamilleRegroupee;
};

const TGenre genres[] = {
    {"FA", &TChemins::WChemFacture, &OrdreSaisie, &Regroupee},
    {"DV", &TChemins::WChemDevis, &OrdreSaisie, &Regroupee},
    {"BC", &TChemins::WChemBdC, &OrdreSaisie, &Regroupee},
    {"CO", nullptr, &OrdreSaisie, &Regroupee},
    {"AV", &TChemins::WChemAvoir, &Avoirs, nullptr},
    {"AC", &TChemins::WChemAcompte, &Acomptes, nullptr},
    {"AA", &TChemins::WChemAAcompte, &AvoirsAcompte, nullptr},
};

// WPDFMentions matters for the PDF output alone; paper and archive have a fixed column.
TColonne Colonne(TSortieEdition Sortie)
{
    switch (Sortie) {
    case TSortieEdition::Papier:
        return ColPapier;
    case TSortieEdition::PDF:
        return ParamImp->WPDFMentions() ? ColPdfCommePapier : ColPdf;
    case TSortieEdition::Archive:
        break;
    }
    return ColPdf;
}

} // namespace

bool ModeleRegroupe(TVarianteRegroupe Variante)
{
    // This option comes before everything else: when it is off, even the print from the list is
    // not grouped.
    if (!ParamGeneraux->WSousTotFact())
        return false;
    // Read before the variants are told apart, so Entreprise must be set whichever variant is
    // asked for.
    const int activite = Entreprise->WActivite();
    switch (Variante) {
    case TVarianteRegroupe::ImpressionListe:
        return true;
    case TVarianteRegroupe::Relance:
        // Both codes are in CodesActiviteRegroupes, so they must be turned away before the search
        // below. Activity 66 is grouped at entry and not for a reminder; activity 5, absent from
        // the list, is grouped only when printing from the list.
        if (activite == 66 || activite == 67)
            return false;
        break;
    case TVarianteRegroupe::Saisie:
        break;
    }
    return std::find(CodesActiviteRegroupes.begin(), CodesActiviteRegroupes.end(), activite) != CodesActiviteRegroupes.end();
}

TMembreVente MembreVente(const QString& Type, bool AvecTVA, bool Regroupe, TSortieEdition Sortie)
{
    for (const TGenre& g : genres) {
        if (Type != QLatin1String(g.Type))
            continue;
        const TFamille& famille = Regroupe && g.FamilleRegroupee != nullptr ? *g.FamilleRegroupee : *g.Famille;
        // For FA with VAT, not grouped, as PDF while WPDFMentions is on, this reads Membres[1][1]
        // of OrdreSaisie, which builds TFrmEFactureAE2_IMPPDF_TVA.
        return {famille.Membres[Colonne(Sortie)][AvecTVA ? 1 : 0], QString::fromLatin1(famille.Ordre), g.Dossier};
    }
    // An unknown kind gives a member that tests false. Callers must test it first: calling its
    // empty Creer would throw.
    return {};
}

TLectureDocument LectureVente(const TDonneesVente& Donnees)
{
    const TDataSet& document = Lu(Donnees.Document, "Document");
    if (Donnees.Acompte == nullptr)
        return LectureDe(document);
    // A deposit invoice prints its own columns over its invoice's.
    const TDataSet& acompte = *Donnees.Acompte;
    // The function returned keeps references to the datasets, not copies, so they must outlive it,
    // and it reads the row they stand on when it is called.
    return [&document, &acompte](const char* Champ) {
        const QString nom = QString::fromLatin1(Champ);
        // The presence of the column decides, not its content: a deposit column that is empty
        // still hides the invoice's.
        return (acompte.FindField(nom) != nullptr ? acompte : document).FieldByName(nom).AsString();
    };
}

TChoixEdition DemanderChoixVente(const QString& Type, const TDonneesVente& Donnees)
{
    return DemanderChoixEdition(Type, LectureVente(Donnees));
}

void TMembreVente::TrierLignes() const
{
    // The sort is stable: sorting on the last key first leaves the records in the order of all.
    const QStringList cles = Ordre.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // With TYP_ART;DF_NB_LIG the lines are sorted on DF_NB_LIG, then on TYP_ART, so lines of one
    // type keep their order of entry. An order that names no column leaves the lines as they are.
    for (auto cle = cles.rbegin(); cle != cles.rend(); ++cle)
        MdBaseFactDev->CdsLigFact.SortOn(*cle);
}
