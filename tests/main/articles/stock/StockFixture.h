#pragma once
// A company opened by the program's own opening, with its stock-managed goods written as the
// article card leaves them, and the movements of the tests written through the stock module.

#include "BaseFixture.h"
#include "OpenedCompanyFixture.h"

#include <QDateTime>
#include <QStringList>

class QWidget;

struct StockFixture : OpenedCompanyFixture {
    void lignesDeDepart() override;
    void SetUp() override;
    void TearDown() override;

    // The moment the program clock gives.
    static QDateTime Moment() { return QDateTime(QDate(2026, 3, 12), QTime(10, 42, 37)); }
    // A good managing its stock unless told, active, with its purchase price and alert limit.
    void article(const QString& Code, const QString& Libelle, double PrixAchat = 10, const QString& Actif = QStringLiteral("T"),
        const QString& Gestion = QStringLiteral("T"), double Limite = 0, const QString& Type = QStringLiteral("Biens"));
    // A movement written as another writer of the program writes it: the row alone, the balance
    // left to the database.
    void mouvement(const QString& Code, const char* Type, double Quantite, double Prix, const QString& Origine = QStringLiteral("Saisie manuelle"));
    // The rows the grid Nom of the window shows, each its cells joined by "|".
    static QStringList lignesGrille(QWidget* Fenetre, const QString& Nom = QStringLiteral("DbgClient"));
    // The balances of the article's movements, oldest first.
    QList<double> soldes(const QString& Code);
};
