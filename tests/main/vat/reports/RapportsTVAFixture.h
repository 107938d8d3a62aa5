#pragma once
// The opened-company fixture of the VAT reports: a company liable to VAT on the debits basis,
// the fiscal year 2025 open, the program clock on 15 February 2025 (the current quarter is the
// first one), and accounting lines, receipts and deposits written straight into their tables.

#include "OpenedCompanyFixture.h"

#include <QDate>

using Kind = ScriptedMessages::Kind;

struct LigneCompta {
    QString Compte;
    QString Code;
    double Debit = 0;
    double Credit = 0;
    double Base = 0;
    QDate Date = QDate(2025, 2, 10);
    QDate Echeance = QDate(2025, 2, 10); // none when null
    int Achat = 0;
    QString Piece = QStringLiteral("FA1");
    QString Nature = QStringLiteral("Ligne");
    QString Client = QStringLiteral("C1");
    QString Fournisseur;
    int Recette = 0; // RECETTE_ID of a receipt's line
};

struct RapportsTVAFixture : OpenedCompanyFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // The line as the one line of a new entry, whose number it returns.
    int ligne(const LigneCompta& Ligne);
    // A line of a sale of customer C1, or of a purchase of supplier F1 (piece ACH1), dated and due
    // that day; its entry's number.
    int ecriture(const char* Compte, const char* Code, double Debit, double Credit, double Base, bool Achat, const QDate& Jour = QDate(2025, 2, 10),
        const char* Piece = "FA1");
    // The entry's sales document.
    void lien(int Id, const QString& Document, const QString& Type);
    // A receipt of a document; its ID.
    int recette(const QString& Document, const QString& Type, const QDate& Jour, double Ht, double Tva, const QString& Client = QStringLiteral("C1"));
    void client(const QString& Code, const QString& Nom);
    void gestion(const char* Gestion);

    int prochaine = 1;
    int prochaineRecette = 1;
};
