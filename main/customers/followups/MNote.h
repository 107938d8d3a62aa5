#pragma once
// The notes of the customers (table CLI_NOTES, one at most per customer) as the notes list reads
// them, with the customer's name; every change is written at once in its own transaction.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>

class TVueSaisieClient;

class TMdNote : public QObject {
    Q_OBJECT
public:
    // Requete reads the notes with the customer's CLI_RAISOC and CIVILITE; its "%s" takes the
    // search conditions, whose texts are the parameters CODE and RAISOC.
    TMdNote(const QString& Requete, QObject* owner = nullptr);
    ~TMdNote() override;

    TSQuery TblSuiviNote;
    TSUpdateSQL UpdSuiviNote;
    TSDataSource DsSuiviNote;
    TSQuery QrRechNote;
    // The first address row of one customer (parameter CLI_CODE), which the note prints.
    TSQuery TblCliAdr;
    // The contacts of one customer, as the note entry lists them.
    TSQuery QrContactClient;
    // One record while a note prints.
    TClientDataSet CdsImpNotes;
    // The open note entry, whose controls the check focuses.
    TVueSaisieClient* VueSaisie = nullptr;

    // The notes whose code and name contain the texts (ignoring case), an empty text taking all.
    void Rechercher(const QString& Code, const QString& Raisoc);
    // True when the customer has a note.
    bool NoteExiste(const QString& Code);

private:
    QString requete_;
};

inline TMdNote* MdNote = nullptr;

// A note just appended for the customer: no reminder, empty, created now.
void RemplirNouvelleNote(TDataSet& Note, const QString& Code);
