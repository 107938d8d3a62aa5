#pragma once
// What the receipts book and the purchases register share on paper (A4 landscape): the title in
// the page header, the period, the débours text and the column captions on a light band at the
// head of each page, one line per record, the opening amounts and the totals at the end, and the
// page footer of the list editions.

#include "EditionListe.h"
#include "QuickRep.h"

#include <QDate>
#include <QString>

#include <span>

class TMdBaseFactDev;

// The base data module whose queries the books print; an error while it is not open.
TMdBaseFactDev& ModuleLivres();

// The places of the columns, the same in both books: the totals print under the amounts.
inline constexpr int GaucheDate = 0, LargeurDate = 70, GaucheRef = 75, LargeurRef = 150, GaucheTiers = 230, LargeurTiers = 225, GaucheNature = 460,
                     LargeurNature = 225, GaucheHT = 690, GaucheTVA = 775, GaucheTTC = 860, LargeurMontant = 80, GaucheReglement = 948,
                     LargeurReglement = 100;

// The values a book prints besides its lines (the opening amounts and the totals that include
// them), and the bands built from them.
class TEditionLivre {
public:
    TEditionLivre(const TEditionLivre&) = delete;
    TEditionLivre& operator=(const TEditionLivre&) = delete;
    virtual ~TEditionLivre();

    const QDate DateDebut, DateFin;
    const bool NoirEtBlanc, HorsDebours;
    const double InitTTC, InitHT, InitTVA, TotalTTC, TotalHT, TotalTVA;

protected:
    TEditionLivre(const QDate& DateDebut, const QDate& DateFin, bool NoirEtBlanc, bool HorsDebours, double InitTTC, double InitHT, double InitTVA,
        double TotalTTC, double TotalHT, double TotalTVA);

    // The bands of Rapport on Lignes; the amount columns (genre Montant) print with FormatDetail.
    void Construire(TQuickRep& Rapport, const QString& Titre, TDataSet& Lignes, std::span<const TColonne> Colonnes, const QString& FormatDetail);
    // Before each preparation: the period, the débours text, the colours, the opening line (which
    // leaves the layout when all its amounts are 0) and the totals.
    void Remplir(TQuickRep& Rapport) const;
};
