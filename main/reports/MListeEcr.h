#pragma once
// The list of entries' data: the accounting lines of every fiscal year that move an amount,
// narrowed by a search, read a packet at a time as the grid shows them; the journals offered to
// the search; and the export of the listed lines to a workbook with its log.

#include "QrSigma.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

// The fields of the search, as typed; an empty one adds no condition.
struct TRechercheEcritures {
    std::optional<int> Exercice, Ecriture;
    QString Journal; // empty or "Tous": every journal
    QDate DatePiece, DateEcheance; // on or after
    QString Compte, Piece; // found anywhere in the number, whatever its case
};

// What an export wrote: the log, the workbook (when written), the lines written and the failure.
struct TResultatExportEcritures {
    QString Log, Classeur;
    int Lignes = 0;
    QString Erreur; // empty when the workbook is in place
};

class TMdListeEcr : public QObject {
    Q_OBJECT
public:
    explicit TMdListeEcr(QObject* owner = nullptr);

    TSQuery QrTransfertCompta;
    TSQuery QrJournal;

    // The rows a packet of the grid reads.
    static constexpr int LignesParPaquet = 100;

    // Every journal code, in the order read.
    QStringList Journaux();
    // The list read again on the search (none: every line).
    void Rechercher(const TRechercheEcritures& Recherche = {});

    // Writes the listed lines, in the list's order, to the workbook of the moment in Dossier (with
    // its final "/"), and the run's log beside it; Avancement receives the lines done. A failure
    // ends the log with its reason and leaves no workbook.
    TResultatExportEcritures Exporter(
        const QString& Dossier, const QDateTime& Moment, const std::function<void(int Faits, int Total)>& Avancement = {});
};

// "Automatique", "Saisie manuelle" or nothing, as the workbook writes a provenance.
QString ProvenanceExportee(const QString& Provenance);
