/*
 * Turns the layout tables into components and adjusts them. Ajouter creates components of one
 * class on a band, Placer and Polices change those that already exist, and AppliquerDeltas runs
 * both for the rows matching the member's variant. Components must therefore be added before the
 * deltas, which skip names they do not find.
 */
#include "Placement.h"

#include "Etiquettes.h"
#include "Formes.h"
#include "TexteRiche.h"

#include <type_traits>

namespace {

// Starts from the report's font, so the family and, when Points is 0, the size come from it; the
// three style flags are set either way.
QFont PoliceDessin(const TQRBand& Bande, const TDessin& D)
{
    QFont police = Bande.Rapport().Font;
    if (D.Points > 0)
        police.setPointSize(D.Points);
    police.setBold((D.Style & Gras) != 0);
    police.setItalic((D.Style & Italique) != 0);
    police.setUnderline((D.Style & Souligne) != 0);
    return police;
}

} // namespace

template <class T> void Ajouter(TQRBand& Bande, std::span<const TDessin> Dessins)
{
    for (const TDessin& d : Dessins) {
        T& c = Bande.Ajouter<T>(QString::fromLatin1(d.Nom));
        c.SetBounds(d.Left, d.Top, d.Width == Ajuste ? 0 : d.Width, d.Height);
        if constexpr (std::is_base_of_v<TQRCustomLabel, T>) {
            c.SetFont(PoliceDessin(Bande, d));
            c.Alignment = d.Alignement;
            if constexpr (std::is_same_v<T, TQRLabel>)
                if (d.Texte != nullptr)
                    c.SetCaption(QString::fromUtf8(d.Texte));
            // Auto size comes last, once font and caption are known; the width of 0 given above is
            // only a placeholder until then.
            if (d.Width == Ajuste)
                c.SetAutoSize(true);
        } else if constexpr (std::is_same_v<T, TQRDBRichText>) {
            c.SetFont(PoliceDessin(Bande, d));
        }
    }
}

// The template's body is in this file, so other files can link only with the classes instantiated
// here. A new component class needs its own line.
template void Ajouter<TQRLabel>(TQRBand&, std::span<const TDessin>);
template void Ajouter<TQRDBText>(TQRBand&, std::span<const TDessin>);
template void Ajouter<TQRSysData>(TQRBand&, std::span<const TDessin>);
template void Ajouter<TQRDBRichText>(TQRBand&, std::span<const TDessin>);
template void Ajouter<TQRShape>(TQRBand&, std::span<const TDessin>);
template void Ajouter<TQRImage>(TQRBand&, std::span<const TDessin>);

void Placer(TEditionVente& E, std::span<const TPlacement> Placements)
{
    for (const TPlacement& p : Placements) {
        TQRPrintable* c = E.C<TQRPrintable>(p.Nom);
        if (c == nullptr)
            continue;
        auto* etiquette = dynamic_cast<TQRCustomLabel*>(c);
        // Auto size is switched before the width is set, so that a fitted label given a fixed
        // width is no longer sized by its text.
        if (etiquette != nullptr)
            etiquette->SetAutoSize(p.Width == Ajuste);
        c->Left = p.Left;
        c->Top = p.Top;
        c->Height = p.Height;
        if (p.Width != Ajuste)
            c->Width = p.Width;
    }
}

void Polices(TEditionVente& E, std::span<const TPolice> Polices)
{
    for (const TPolice& p : Polices) {
        TQRPrintable* c = E.C<TQRPrintable>(p.Nom);
        // A missing component gives null, both casts then fail and the row is skipped, as it is
        // for classes other than these two.
        if (auto* etiquette = dynamic_cast<TQRCustomLabel*>(c)) {
            etiquette->SetFontSize(p.Points);
        } else if (auto* riche = dynamic_cast<TQRDBRichText*>(c)) {
            QFont police = riche->Font();
            police.setPointSize(p.Points);
            riche->SetFont(police);
        }
    }
}

void AppliquerDeltas(TEditionVente& E, std::span<const TDelta> Deltas)
{
    for (const TDelta& d : Deltas) {
        // Variantes is a set of bits, so one row can serve several variants. Where two matching
        // rows name the same component, the later one wins.
        if ((d.Variantes & E.Membre.Variante) == 0)
            continue;
        Placer(E, d.Placements);
        Polices(E, d.Polices);
    }
}

void AppliquerDeltas(TEditionVente& E, std::span<const TDelta> Vente, std::span<const TDelta> Avoir, std::span<const TDelta> AvoirAcompte)
{
    AppliquerDeltas(E, E.Membre.Ventes() ? Vente : E.Membre.Genre == TGenreEdition::Avoir ? Avoir : AvoirAcompte);
}
