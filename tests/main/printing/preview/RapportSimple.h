#pragma once
// A report that is no sales document: one title band with a text, prepared once, pages counted.

#include "Bande.h"
#include "Etiquettes.h"
#include "QuickRep.h"

struct RapportSimple {
    explicit RapportSimple(const QString& Titre, const QString& Texte = QStringLiteral("Chiffre d'affaires par article"))
    {
        Rapport.ReportTitle = Titre;
        Rapport.AjouterBande(rbPageHeader, QStringLiteral("Entete")).Ajouter<TQRLabel>(QStringLiteral("LblTitre")).SetCaption(Texte);
        Rapport.BeforePrint = [this](TQuickRep&) { ++Passes; };
        Rapport.Preparer();
        Passes = 0;
    }

    TQuickRep Rapport;
    int Passes = 0;
};
