#pragma once
// The FEC's ground: the bookkeeping fixture's current year 2025, the company's SIREN 123456789, a customer and a
// supplier, accounting lines written straight into their table, and the files read back as bytes.

#include "ComptabiliteFixture.h"

#include <QByteArrayList>
#include <QDate>

struct LigneCompta {
    int Id;
    int Ordre;
    QString Journal;
    QDateTime Date;
    QString Compte;
    double Debit;
    double Credit;
    QString Piece = QStringLiteral("FA-0001");
    QString Nature = QStringLiteral("Vente");
    QString Client = {};
    QString Fournisseur = {};
    bool Validee = true;
};

struct FECFixture : ComptabiliteFixture {
    void SetUp() override;

    using ComptabiliteFixture::ligne;
    void ligne(const LigneCompta& Ligne);
    // A balanced sale of the day: customer, sales account, collected VAT.
    void vente(int Id, const QDate& Jour, double HT, const QString& Nature = QStringLiteral("Vente"));

    QString dossier() const;
    // The lines of a file without their CR LF ends; a failure when a line ends otherwise.
    static QByteArrayList lignes(const QString& Chemin);
    static QByteArray contenu(const QString& Chemin);
};

// What the DGFiP's test tool checks of a FEC, written from the rules and not from the writer: the
// faults found, none for a sound file.
QStringList ControleFEC(const QByteArray& Contenu, char Separateur, const QDate& Debut, const QDate& Fin);
