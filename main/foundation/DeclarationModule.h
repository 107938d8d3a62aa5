#pragma once
// How a data module declares its datasets, once, in its constructor: the queries it reads, the
// queries it edits in cache with the statements that write them, its stored procedures, and the
// fields a dataset has before it opens. Every dataset declared here reaches the principal
// database by its name.

#include "DataSet.h"
#include "Query.h"
#include "StoredProc.h"
#include "UpdateSQL.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>
#include <vector>

// The name by which datasets designate the principal database.
extern const QString NomBasePrincipale;

// A query that reads Sql; Nom is its object name.
void DeclarerLecture(TQuery& Requete, const QString& Nom, const QString& Sql);

// A query whose changes stay in its cache until they are applied, by statements its user gives.
void DeclarerEnCache(TQuery& Requete, const QString& Nom, const QString& Sql);

// A query edited in cache and written to Table through Maj: rows found by the key (a table
// without a key has its one row found by every column written), the columns written (every data
// field when empty).
void DeclarerModifiable(TQuery& Requete, TUpdateSQL& Maj, const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Cles,
    const QStringList& Colonnes = {});
// The same, through an update object that the query owns.
void DeclarerModifiable(
    TQuery& Requete, const QString& Nom, const QString& Sql, const QString& Table, const QStringList& Cles, const QStringList& Colonnes = {});

// A stored procedure of the principal database, run by its name.
void DeclarerProcedure(TStoredProc& Procedure, const QString& Nom, const QString& NomProcedure);

// Fields declared before their dataset opens, so that their handlers and display labels are set
// once and stay across every reopening.
struct TChampDeclare {
    const char* Nom;
    TFieldType Type;
    int Taille = 0;
    const char* Libelle = ""; // none: the field's name
    bool Drapeau = false; // a "T"/"F" flag, ticked in the grids
};
void DeclarerChamps(TDataSet& DataSet, std::initializer_list<TChampDeclare> Champs);

// One call of a stored procedure: the inputs given set and the others null, so that none keeps
// the value of an earlier call. The procedure, for its outputs.
TStoredProc& ExecuterProcedure(TStoredProc& Procedure, const std::vector<std::pair<const char*, QVariant>>& Entrees);
