#pragma once
// The rows a payment writes for each document it settles, in the transaction open on the
// principal database: the link of the document to the receipt and the receipt line, not posted.

#include <QDate>
#include <QString>

#include <utility>

struct TLigneRecette {
    int Exercice = 0, Id = 0, Ordre = 0;
    QString TypeDF, DfNum, Client, Mode, Banque, Ref, Nature, Entite, Debours;
    QDate Date;
    double HT = 0, TVA = 0;
};

void EcrireLienRecette(const TLigneRecette& Ligne);
// The line's amount is its HT and VAT together; an empty disbursement flag is "F".
void EcrireLigneRecette(const TLigneRecette& Ligne);

// The reference and the description of a receipt line: the wording of the payment (Reglement,
// as "Règlement N°") with the receipt number, the customer, then the document by its kind.
std::pair<QString, QString> LibellesRecette(const QString& Type, const QString& Num, int Id, const QString& Client, const QString& Reglement);
