#pragma once
// What a band gathers while its components print: their drawing goes straight to the page it
// prints on, and, when the snapshot is kept (Releve.h), their entries.

#include "Page.h"
#include "Releve.h"

#include <QPointF>

#include <vector>

class TTextesDisposes;

struct TImpression {
    int Page = 0; // the page the band prints on, from 1
    TTextesDisposes* Textes = nullptr; // the pass's, shared by its bands
    TPageImprimee* Feuille = nullptr;
    QPointF Origine; // the band's top left corner on the page
    bool AvecReleve = false;
    std::vector<TComposantImprime> Releve; // geometry from the band; the band's fields are the pagination's

    // A step drawn from the band's top left corner.
    void Ajouter(TOperation Operation) { Feuille->Ajouter(Origine, std::move(Operation)); }
    // A text whose first line's top left corner is Coin, from the band's top left corner.
    void Ajouter(const TTexteDispose& Texte, const QPointF& Coin, const QColor& Couleur) { Feuille->Ajouter({Texte, Origine + Coin, Couleur}); }
};
