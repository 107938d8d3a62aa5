#pragma once
// The PDF route of sales documents: for the kind of the current document, its folder, its number
// and date, and the family of layouts that renders it; within the family, the member by the VAT
// status of the document's date and by PDF_MENTIONS. One row per kind: a family not built yet has
// no member, and its documents cannot be exported.

#include "UClassesPDF.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TChemins;
class TQuickRep;

// A layout made for the export from the current rows of the data modules, kept alive with its
// pages' source until the export ends.
struct TEditionCree {
    std::shared_ptr<void> Forme;
    TRapport Rapport;
};
using TCreerEditionVente = std::function<TEditionCree(bool NoirEtBlanc)>;

// The members of a family, by VAT and by kind of PDF layout; a family not built has none.
struct TFamilleVente {
    TCreerEditionVente ImpPdfTVA, PdfTVA, ImpPdf, Pdf;
    TCreerEditionVente Membre(bool AvecTVA, bool ImpPDF) const;
    bool Construite() const;
};

struct TDocumentVente {
    QString Numero;
    QDate Date;
};

struct TGenreVente {
    QString Type;
    QString (TChemins::*Dossier)() const;
    // The document open for the kind in its data module; none when no module holds one.
    std::function<std::optional<TDocumentVente>()> Document;
    std::function<TFamilleVente()> Famille;
};

// The row of the kind, null for a kind the route does not know ("CO" among them).
const TGenreVente* GenreVente(const QString& Type);

// What the PDF button of the sales preview does for the report shown.
struct TChoixPDFVente {
    // Null when the report is not the current sales document of a kind of the route (no module
    // holds one, or the report is titled otherwise): the pages shown are then exported under the
    // report's title.
    const TGenreVente* Genre = nullptr;
    TDocumentVente Document;
    // The member chosen; null when the kind's family is not built yet, whatever is shown.
    TCreerEditionVente Creer;

    bool Possible() const { return Genre == nullptr || Creer != nullptr; }
};
TChoixPDFVente ChoisirPDFVente(const QString& Type, const TQuickRep& Affiche);

// The PDF of the choice: through the PDF printer of the settings when UTIL_IMP_PDF is on and it is
// installed under its exact name, else written to the folder of the kind under the document's
// number, a free name unless REPLACE_FICHIER is on.
void ExporterPDFVente(const TChoixPDFVente& Choix, const TQuickRep& Affiche);
