#pragma once
// The sales journal's data: the period header (with the prefix format of the subsidiary accounts),
// the options row of JOURNAL_VT_OPT, the lists the form offers, and the writing of the journal
// "70" of the period as a ";" file in Windows-1252 for the accountant.

#include "EnteteRapport.h"
#include "UpdateSQL.h"

#include <stdexcept>

// A failure of the generation: Message() is the whole text of its error box.
class EGenerationJournal : public std::runtime_error {
public:
    explicit EGenerationJournal(const QString& Message)
        : std::runtime_error(Message.toStdString())
        , message_(Message)
    {
    }
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// "<SIREN digits>-Journal-Ventes-du-dd-mm-yyyy-au-dd-mm-yyyy.csv".
QString NomFichierJournalVentes(const QString& Siren, const QDate& Debut, const QDate& Fin);
// The day through a Delphi date pattern: "d", "dd", "m", "mm" (the month), "yy", "yyyy", whatever
// their case; every other character as it stands.
QString DateFormatDelphi(const QDate& Jour, const QString& Motif);

class TMdJournalVentes : public TMdRapportPeriode {
    Q_OBJECT
public:
    explicit TMdJournalVentes(QObject* owner = nullptr);

    TSQuery QrTransfertCompta;
    TSQuery QrOptions;
    TUpdateSQL UpdOptions;
    TSQuery QrFormatDate;
    TSQuery QrCompteAux;

    QStringList FormatsDate();
    QStringList FormatsAuxiliaires();
    // The options row, read again.
    void OuvrirOptions();
    // The change of the options row written in one transaction.
    void EnregistrerOptions();

    // Writes the file of the header's period in Dossier, replacing one of that name; Format is the
    // prefix format of the subsidiary accounts (-1: none given). The path written;
    // EGenerationJournal when it could not be, with no file left of it.
    QString Generer(const QString& Dossier, int Format);
};

// The header line of the file.
extern const QString EnTeteJournalVentes;
