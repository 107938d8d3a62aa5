#pragma once
// The one catalogue of the sales layouts: for a kind of document, its VAT status, the grouped
// model and the output, the member that lays it out, the order it reads the lines in and the
// folder its PDF is filed in. The print roads, the preview's PDF button and the regeneration of a
// closed year all choose here; the member is built on the datasets its caller hands it.

#include "ChoixEdition.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class TChemins;
class TDataSet;
class TEditionVente;
class TQuery;

// The activities whose documents take the grouped model (goods, then services) when the goods and
// labour subtotals are on.
inline constexpr std::array CodesActiviteRegroupes
    = {1, 2, 3, 4, 6, 7, 11, 12, 13, 14, 16, 17, 21, 22, 23, 24, 31, 32, 33, 34, 46, 47, 56, 57, 66, 67};

// The roads test the activity differently.
enum class TVarianteRegroupe {
    Saisie, // entry screen and mail from the list: every code above
    Relance, // reminders: without 66 and 67
    ImpressionListe, // print from the list: the activity is not tested
};
bool ModeleRegroupe(TVarianteRegroupe Variante);

// Papier prints or previews. PDF is the file of a print road or of the preview, made like paper
// when PDF_MENTIONS is on. Archive is the plain PDF member whatever PDF_MENTIONS says, as the
// regeneration of a closed year files it.
enum class TSortieEdition { Papier, PDF, Archive };

// The datasets a sales layout reads, kept by the caller while the layout lives. Document is the
// header (for a deposit invoice, the header of its invoice); Options the document's options
// (TblFactOpt: quotes, orders, invoices, credit notes); Acompte the deposit (QrFactureAC);
// Remboursements the refunds of a credit note (QrAvoirRbt_Edt); Client the customer the members
// with VAT read; Choix what the print road asked (DemanderChoixVente).
struct TDonneesVente {
    TDataSet* Document = nullptr;
    TDataSet* Options = nullptr;
    TDataSet* Acompte = nullptr;
    TQuery* Remboursements = nullptr;
    TQuery* Client = nullptr;
    TChoixEdition Choix;
};

using TCreerEditionVente = std::function<std::unique_ptr<TEditionVente>(const TDonneesVente& Donnees, bool NoirEtBlanc)>;

struct TMembreVente {
    // Null when no member exists for the kind.
    TCreerEditionVente Creer;
    // The columns the member reads the lines in the order of, separated by ";".
    QString Ordre;
    // The folder of the kind's PDF files; null for a kind that is not filed ("CO").
    QString (TChemins::*Dossier)() const = nullptr;

    // Orders the print working set (CdsLigFact of the base module) as the member reads it.
    void TrierLignes() const;

    explicit operator bool() const { return static_cast<bool>(Creer); }
};

// Kinds: "FA", "DV", "BC", "CO" (quotes, orders, invoices and their grouped model), "AV" credit
// notes, "AC" deposit invoices, "AA" credit notes on deposits; any other has no member. Regroupe
// is read by the first four kinds only.
TMembreVente MembreVente(const QString& Type, bool AvecTVA, bool Regroupe, TSortieEdition Sortie);

// The columns of the document the layout prints: a deposit invoice's own over its invoice's.
TLectureDocument LectureVente(const TDonneesVente& Donnees);
// What a print road asks before it builds the layouts of a document of that kind (the language,
// the account when the document prints one), once for all the layouts it builds on it.
TChoixEdition DemanderChoixVente(const QString& Type, const TDonneesVente& Donnees);
