#pragma once
// The record of a backup both programs keep: a SAUVEGARDE row and the date of the last backup in
// PARAM_GENE_APPLI, posted into their cached datasets for the caller's one transaction to apply.

#include <QDateTime>
#include <QString>

class TDataSet;

// Liste over SAUVEGARDE and Param over PARAM_GENE_APPLI, both reopened here: a row of that
// version, folder and file name at that moment, and that moment as SVG_DATE_DERN_SVG (none on a
// base without its settings row yet).
void InscrireSauvegarde(TDataSet& Liste, TDataSet& Param, const QString& Version, const QString& Dossier, const QString& NomFichier,
    const QDateTime& Moment);
