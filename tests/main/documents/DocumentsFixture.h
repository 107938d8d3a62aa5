#pragma once
// The documents' tests on a company opened the program's way, in its fiscal year of 2026, the
// program clock on 15 June 2026 at 10:00, no confirmations; a folder of files of the test's own.

#include "OpenedCompanyFixture.h"
#include "ProprietaireDocument.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

using Kind = ScriptedMessages::Kind;

struct DocumentsFixture : OpenedCompanyFixture {
    QDateTime maintenant{QDate(2026, 6, 15), QTime(10, 0)};
    QTemporaryDir fichiers;

    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // A file of the test's folder, created with some content; its full path.
    QString fichier(const QString& Nom);
    // The test's folder with its separator at the end.
    QString dossier() const;
    void typeDocument(const QString& Libelle);
    // A DOCUMENTS row for that owner; its ID.
    int document(const QString& Libelle, const TProprietaireDocument& Proprietaire, const QString& Fichier = QStringLiteral("a.pdf"),
        const QString& Type = QStringLiteral("Factures"));
    int nombre(const QString& Select);
};

// The customer CL1 "DUPONT" as the owner of a document.
TProprietaireDocument ClientDupont();
