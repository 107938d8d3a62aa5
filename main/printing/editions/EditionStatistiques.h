#pragma once
// The statement of the receipts or expense statistics on paper, from a statistics data module's
// CdsStat: the company, the title with the type and third-party selection, optionally a section
// for each fiscal year with its total, within it a band for each run of one type with its total,
// then the current year's opening amount and the grand total. What differs between the receipts
// and the expenses is the model.

#include "EditionListe.h"
#include "QuickRep.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>

class TDataSet;

struct TModeleStatistiques {
    const char* TitreRapport; // the report's title
    QPageLayout::Orientation Orientation;
    // The title band's caption with and without the fiscal-year sections.
    const char *Titre, *TitreSansExercice;
    // The captions of the selection and the labels that show it, with and without the sections.
    const char *LegendePoste, *NomPoste, *NomPosteSansExercice;
    const char *LegendeTiers, *NomTiers, *NomTiersSansExercice;
    // The type's code and label fields of CdsStat; the type group breaks on the code.
    const char *ChampType, *ChampLibelleType;
    std::span<const TColonne> Colonnes;
    int GaucheMontant; // the left of the amount column, where the sums print too
    const char* LegendeTotal; // the summary's caption of the grand total
    bool ExerciceSurNouvellePage; // each fiscal-year section begins a page
    bool TypeSurChaquePage; // the type's header is printed again on each page its group goes on to
};

class TEditionStatistiques {
public:
    // LibellePoste and LibelleTiers as they print after their captions (": Tous", ": C12 - ...");
    // Total: the statement rows added up; MontantInit: the opening amount. Stat holds the rows;
    // Modele outlives the layout.
    TEditionStatistiques(const TModeleStatistiques& Modele, TDataSet& Stat, bool ParExercice, const QString& LibellePoste,
        const QString& LibelleTiers, double Total, double MontantInit);
    TEditionStatistiques(const TEditionStatistiques&) = delete;
    TEditionStatistiques& operator=(const TEditionStatistiques&) = delete;
    virtual ~TEditionStatistiques();

    TQuickRep Rapport;

    const double Total, MontantInit;

private:
    void ConstruireEntete(bool ParExercice, const QString& LibellePoste, const QString& LibelleTiers);
    void ConstruireGroupes(bool ParExercice);
    void ConstruireResume();
    QString Texte(const char* Champ) const;
    QString TypeCourant() const;
    QString ExerciceCourant() const;

    const TModeleStatistiques& modele_;
    TDataSet& stat_;
    double sommeExercice_ = 0, sommeType_ = 0;
    int titres_ = 0;
};

// The print choice of a statement whose layout Creer builds: previewed under the edition code
// Code (without reference nor period), printed, or nothing when the user cancels. The layout is
// freed afterwards, also when a step fails.
void ImprimerStatistiques(const QString& Code, const std::function<std::unique_ptr<TEditionStatistiques>()>& Creer);
