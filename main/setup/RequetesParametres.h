#pragma once
// The cached datasets of the settings tables, as both settings data modules declare them.

#include "QrSigma.h"

#include <QStringList>

// A dataset edited in cache, written through the statements of its table by its update key
// (read only when no table is given).
void EnCache(TSQuery& Requete, const QString& Sql, const QString& Table = {}, const QStringList& Cles = {}, const QStringList& Colonnes = {});

// A settings table without a key: its one row is found by every old value, NULLs matching NULLs.
void SansCle(TSQuery& Requete, const QString& Table, const QStringList& Colonnes);

// The columns of the three keyless settings tables.
const QStringList& ColonnesParamMEP();
const QStringList& ColonnesParamTailleLogo();
const QStringList& ColonnesParamScan();

// The postcode and town searches of the address completion: the rows whose postcode, or town,
// begins with the typed text in upper case, the text bound as a value. The number of rows found.
int RechercherParCodePostal(TSQuery& Requete, const QString& Texte);
int RechercherParVille(TSQuery& Requete, const QString& Texte);
