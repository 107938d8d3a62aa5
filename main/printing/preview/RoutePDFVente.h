#pragma once
// The PDF route of sales documents: for the kind of the current document, its folder, its number
// and the member of the catalogue of sales layouts that renders it, by the VAT status of the
// document's date, its model and PDF_MENTIONS. The documents come from the data modules of the sales
// folder, which gives each kind its own at start.

#include "CatalogueVente.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TChemins;
class TQuickRep;

// The document a kind's data module holds: its number, whether the company was liable to VAT on
// its date, whether it prints in the grouped model, and the datasets its layout reads.
struct TDocumentVente {
    QString Numero;
    bool AvecTVA = false;
    bool Regroupe = false;
    TDonneesVente Donnees;
};
// None when the module holds no document of the kind.
using TDocumentCourant = std::function<std::optional<TDocumentVente>()>;

// Gives a filed kind of the catalogue the document of its module; false for a kind that is not
// filed ("CO") or not a sales kind.
bool DefinirDocumentVente(const QString& Type, TDocumentCourant Document);

// While it lives, a kind whose module holds no document takes Document's: a preview opened outside
// the sales modules (a customer's history) hands its own to the PDF button.
class TDocumentVenteSecours {
public:
    TDocumentVenteSecours(const QString& Type, TDocumentCourant Document);
    ~TDocumentVenteSecours();
    TDocumentVenteSecours(const TDocumentVenteSecours&) = delete;
    TDocumentVenteSecours& operator=(const TDocumentVenteSecours&) = delete;

private:
    QString type_;
    TDocumentCourant module_;
};

// What the PDF button of the sales preview does for the report shown.
struct TChoixPDFVente {
    // Null when the report is not the current sales document of a kind of the route (its module
    // holds none, or the report is titled otherwise): the pages shown are then exported under the
    // report's title.
    QString (TChemins::*Dossier)() const = nullptr;
    QString Numero;
    // The member on the document's datasets.
    std::function<std::unique_ptr<TEditionVente>(bool NoirEtBlanc)> Creer;

    bool Possible() const { return Dossier == nullptr || Creer != nullptr; }
};
TChoixPDFVente ChoisirPDFVente(const QString& Type, const TQuickRep& Affiche);

// The PDF of the choice: through the PDF printer of the settings when UTIL_IMP_PDF is on and it is
// installed under its exact name, else written to the folder of the kind under the document's
// number, a free name unless REPLACE_FICHIER is on.
void ExporterPDFVente(const TChoixPDFVente& Choix, const TQuickRep& Affiche);
