#pragma once
// The parameters fixture of the payment window: the fiscal year 2026 current, the clock at a fixed
// day, a customer with a bank account, a payment mode with a bank fee, and its invoices, deposit
// invoices and credit notes written straight into their tables.

#include "MFactures.h"
#include "MNewEncaiss.h"
#include "ParametersFixture.h"

#include <QDate>

#include <cmath>
#include <memory>

// The tests' UTF-8 texts as Qt strings.
inline QString S(const char* Texte)
{
    return QString::fromUtf8(Texte);
}

using Kind = ScriptedMessages::Kind;

struct PaiementFixture : ParametersFixture {
    static inline const QDate Jour = QDate(2026, 3, 10);
    static inline const QString Client = QStringLiteral("CL00001");
    static long long cents(const QVariant& v) { return std::llround(v.toDouble() * 100); }

    void SetUp() override;
    void TearDown() override;

    // Another customer, for the documents and windows given its code.
    void autreClient(const QString& Code);
    // An invoice (or a credit note) of one line at 20 %: Ttc including VAT, to that customer.
    void facture(const QString& Num, double Ttc, const QString& Type = QStringLiteral("FA"), const QString& CliCode = Client);
    // A receipt line already written on the document.
    void dejaRegle(const QString& Num, double Montant, double Tva);
    // An unpaid deposit invoice of the invoice.
    void acompte(const QString& Num, const QString& Facture, double Ttc);
    // The customer's credit on a credit note of Ttc including VAT, nothing refunded.
    void credit(const QString& Avoir, double Ttc);
    // A fiscal year of its own, closed or not.
    void exercice(int Id, int Annee, bool Cloture = false);

    // The window's data module over that document of that customer, the header's date set to the day.
    std::unique_ptr<TMdNewEncaiss> ouvrir(
        const QString& Genre, const QString& Num, const QString& Type = QStringLiteral("FA"), const QString& CliCode = Client);
    // The number of rows of the query.
    int compte(const QString& Select, const ParametresSql& Parametres = {});

    std::unique_ptr<TMdFactures> ventes;
};
