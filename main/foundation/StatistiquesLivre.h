#pragma once
// What the statistics of the receipts book and of the expense book share: one query of a book's
// entries run for every fiscal year and every type chosen, for one third party or every one and
// the entity chosen, its rows gathered and then written into the statement dataset that the
// layouts print. The columns' names are each book's own.

#include "ClientDataSet.h"
#include "QrSigma.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The names of one book: the columns its query reads, the parameters it takes and the fields of
// its statement (EXERCICE, MONTANT, NATURE, ID, PERIODE_DU and PERIODE_AU are common).
struct TChampsStatistiques {
    const char *Date, *Montant, *Type, *LibelleType, *Nature, *CodeTiers, *NomTiers;
    const char *ParamType, *ParamTiers;
    const char *StatDate, *StatType, *StatLibelleType, *StatCodeTiers, *StatNomTiers;
};

// One row of a statement. An entry without third party has the code "0000000" and the name
// "Non précisé".
struct TLigneStatistique {
    int Exercice = 0;
    QDate Date;
    QString CodeType, LibelleType;
    double Montant = 0;
    QString Nature;
    int Id = 0;
    QString CodeTiers, NomTiers;
    QDate Du, Au;
};

// Every fiscal year by ID, as the statements go through them.
void DeclarerExercicesStatistiques(TSQuery& Exercices);

// The query of the selection, closed: UnTiers with SqlTiers when a third party is chosen, else
// Tous with SqlTous, its entity place (%ENTITE%) filled with the condition on Colonne = the bound
// ENTITE_RAISOC when an entity is chosen (Entite neither empty nor "TOUTES"), with nothing
// otherwise.
TSQuery& LectureStatistiques(TSQuery& Tous, const QString& SqlTous, TSQuery& UnTiers, const QString& SqlTiers, const QString& Tiers,
    const QString& Colonne, const QString& Entite);
// The entity as the opening-amount procedures take it: the plain name, or "TOUTES".
QString EntiteDemandee(const QString& Entite);

// The code in Champ of every row of Types (opened here), or only Type when one is chosen.
QStringList TypesChoisis(TSQuery& Types, const char* Champ, const QString& Type);

// Runs Lecture (its text already set) for every fiscal year of Exercices (ID) and every type,
// with Tiers when one is chosen and the entity; each row read becomes a line given to Ligne with
// the query still on that row. Exercices and Lecture are closed afterwards.
void ParcourirStatistiques(TSQuery& Exercices, TSQuery& Lecture, const TChampsStatistiques& Champs, const QStringList& Types, const QString& Tiers,
    const QString& Entite, const std::function<void(TLigneStatistique&, TSQuery& Lecture)>& Ligne);

// The fields of the statement, its dates dd/mm/yyyy and its amounts "### ##0.00;-### ##0.00;0.00".
void DeclarerStatistiques(TClientDataSet& Stat, const TChampsStatistiques& Champs, int TailleNature);
// The statement made of the lines, in their order, created at the first call and emptied at the
// next ones; on its first row.
void EcrireStatistiques(TClientDataSet& Stat, const TChampsStatistiques& Champs, const std::vector<TLigneStatistique>& Lignes);
