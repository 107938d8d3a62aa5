#pragma once
// The contact export: the contacts of every customer that have an e-mail address, with their
// customer's name, delivery address and phones, written as files that other address books
// import (Google and Outlook CSV, vCard 3.0 in one file or one file per contact, LDIF). It only
// reads the database.

#include "QrSigma.h"

#include <QObject>
#include <QString>

// The formats in the order of the export window's choices.
enum class TFormatContacts { Google, Outlook, VCard, VCardParContact, LDIF };

class TMdExportContact : public QObject {
    Q_OBJECT
public:
    explicit TMdExportContact(QObject* owner = nullptr);
    ~TMdExportContact() override;

    // Every contact with an e-mail address, joined to its customer's name, its delivery address
    // and its phones, by customer code.
    TSQuery QrContactCli;

    // Writes the contacts in the format into the folder (ending with its separator), replacing a
    // file of the same name; a file that cannot be written ends the export silently after its
    // message, what was written before staying on disk.
    void Exporter(TFormatContacts Format, const QString& Dossier);

    // 0 "Mademoiselle", 1 "Madame", 2 "Monsieur", else empty.
    static QString CiviliteLongue(int Civilite);
    // 0 "Mlle", 1 "Mme", 2 "M.", else empty.
    static QString CiviliteCourte(int Civilite);
    // The lieu-dit and the box joined by "-" when both are given, else the one given.
    static QString LieuDitBP(const QString& LieuDit, const QString& BP);
    // The prefix then the number; empty without a number, the number alone without a prefix.
    // Under "+33" the national 0 of a ten-digit number is left out.
    static QString NumeroTelephone(const QString& Prefixe, const QString& Numero);
};

// The folder of the exports: "Contacts" in the data folder, with its separator.
QString DossierExportContacts();

inline TMdExportContact* MdExportContact = nullptr;
