#pragma once
// The design values of a layout as data: the components a region adds with their place, font and
// text, as the VAT print member has them, and the rows by which other members differ. One helper
// applies them all, so that no member has a copied routine of its own.

#include "EditionVente.h"
#include "Texte.h"

#include <span>

// A width that fits the text: the label takes the width of its caption.
inline constexpr int Ajuste = -1;

enum TStylePolice : unsigned { Normal = 0, Gras = 1, Italique = 2, Souligne = 4 };

// A component of a band at its design place. Points 0 keeps the report's font; Texte (UTF-8) is a
// label's caption.
struct TDessin {
    const char* Nom;
    int Left, Top, Width, Height;
    int Points = 0;
    unsigned Style = Normal;
    TAlignment Alignement = taLeftJustify;
    const char* Texte = nullptr;
};

// Another place for a component that exists: Width Ajuste fits a label to its text.
struct TPlacement {
    const char* Nom;
    int Left, Top, Width, Height;
};

// Another size of the font of a component that exists.
struct TPolice {
    const char* Nom;
    int Points;
};

// What the members named by Variantes (bits of TVariante) change of the design.
struct TDelta {
    unsigned Variantes;
    std::span<const TPlacement> Placements;
    std::span<const TPolice> Polices = {};
};

// Adds components of class T (a label, a data text, a rich text, a shape, a picture) to the band
// with their design values.
template <class T> void Ajouter(TQRBand& Bande, std::span<const TDessin> Dessins);

// The rows apply to the components that exist, then the deltas of the member's variant, in order.
void Placer(TEditionVente& E, std::span<const TPlacement> Placements);
void Polices(TEditionVente& E, std::span<const TPolice> Polices);
void AppliquerDeltas(TEditionVente& E, std::span<const TDelta> Deltas);
// The rows of the member's family: the sales' (in either order of lines), the credit notes' or those
// on a deposit invoice.
inline constexpr unsigned TousMembres = vImpressionTVA | vPdfTVA | vImpression | vPdf | vImpPdfTVA | vImpPdf;
void AppliquerDeltas(TEditionVente& E, std::span<const TDelta> Vente, std::span<const TDelta> Avoir, std::span<const TDelta> AvoirAcompte);
