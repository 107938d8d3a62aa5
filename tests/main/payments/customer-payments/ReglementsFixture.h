#pragma once
// The parameters fixture of the customer payments: the fiscal year 2026 current (2025, the first,
// before it),
// the clock on 12 March 2026, a customer with its preferred mode, a default treasury account,
// and documents written straight into their tables.

#include "MRgltClients.h"
#include "ParametersFixture.h"

#include <QDate>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

// The tests' UTF-8 texts as Qt strings.
inline QString S(const char* Texte)
{
    return QString::fromUtf8(Texte);
}

using Kind = ScriptedMessages::Kind;

struct ReglementsFixture : ParametersFixture {
    static inline const QDate Jour = QDate(2026, 3, 12);
    static inline const QString Client = QStringLiteral("CL00001");
    static constexpr int Precedent = 1, Courant = 2;
    static long long cents(const QVariant& v) { return std::llround(v.toDouble() * 100); }

    void SetUp() override;
    void TearDown() override;

    // A document whose lines are (amount including VAT, VAT code) entered excluding VAT; a credit
    // note (AV) also gets the customer's credit on it.
    void document(const QString& Num, const std::vector<std::pair<double, QString>>& Lignes, const QString& Type = QStringLiteral("FA"),
        int Exercice = Courant);
    // An invoice of one line at 20 %.
    void facture(const QString& Num, double Ttc, const QString& Type = QStringLiteral("FA")) { document(Num, {{Ttc, QStringLiteral("03")}}, Type); }
    // An unpaid deposit invoice of the invoice, at 20 %.
    void acompte(const QString& Num, const QString& Facture, double Ttc);
    // A receipt line already written for a customer (for the list).
    void recette(int Id, int Ordre, const QString& Client, double Montant, const QDate& Date, const QString& Mode = QStringLiteral("CHQ"));

    // Ticks the document.
    void cocher(const QString& Num);
    void montant(double Montant);
    int compte(const QString& Select, const ParametresSql& Parametres = {});

    std::unique_ptr<TMdRgltClients> md;
};
