// The add-on numbers the invoices it bills and the credit notes that cancel one with the main
// program's patterns and routine: on the same data both give the same number.

#include "ComplementFixture.h"

namespace {

// Sets a pattern in PREFIXE and some numbers in FACTDEV, then asks the add-on's module for the
// next number. For invoices the main program's module is asked the same question on the same rows,
// and both must agree. Neither call stores its number, so their order does not matter. Patterns
// are resolved for this date, which tests share.
const QDate Jour(2024, 3, 15);

struct NumerotationComplement : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The patterns are set by UPDATE, which would change nothing if the table had no row.
        sql(QStringLiteral("INSERT INTO PREFIXE (ID) VALUES (1)"));
    }
    void motif(const char* colonne, const QString& valeur)
    {
        // A column name cannot be a bound parameter, so it is placed in the text, while the
        // pattern itself is bound.
        sql(QStringLiteral("UPDATE PREFIXE SET %1 = :MOTIF").arg(QLatin1String(colonne)), {{QStringLiteral("MOTIF"), valeur}});
    }
    void document(const QString& type, const QString& numero)
    {
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE) VALUES (:N, :T, 1)"),
            {{QStringLiteral("N"), numero}, {QStringLiteral("T"), type}});
    }
    // The main program's number for the same kind and date.
    QString principal(const QString& type)
    {
        QString numero;
        // The main program returns the number through its second argument.
        module->Num_Fact(type, numero, Jour);
        return numero;
    }
};

TEST_F(NumerotationComplement, NextInvoiceNumberFromThePatternAndTheStoredNumbers)
{
    struct Cas {
        const char* motif;
        QStringList existants;
        const char* attendu;
    };
    // The counter follows the highest number that fits the resolved pattern: 00010 gives 00011,
    // and 99999 grows to six digits. A number from February does not count for March, so
    // "F-AAAAMM-" starts again at 00001. With "FA-" the digits after the last dash are used, so
    // FA-2023-00007 leads to FA-00008.
    const Cas cas[] = {
        {"FA-AAAA-", {}, "FA-2024-00001"},
        {"FA-AAAA-", {"FA-2024-00009", "FA-2024-00010"}, "FA-2024-00011"},
        {"FA-AAAA-", {"FA-2024-99999"}, "FA-2024-100000"},
        {"F-AAAAMM-", {"F-202402-00004"}, "F-202403-00001"},
        {"FA-", {"FA-2023-00007"}, "FA-00008"},
        // A pattern without "-": the digits after the prefix are the counter, from the second
        // number on as well.
        {"FACAAAA", {}, "FAC202400000001"},
        {"FACAAAA", {"FAC202400000001"}, "FAC202400000002"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.motif);
        // Each case lists its own stored numbers; those left by the previous one would shift the
        // counter.
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        motif("PREF_FACT", QString::fromLatin1(c.motif));
        for (const QString& n : c.existants)
            document(QStringLiteral("FA"), n);
        EXPECT_EQ(complement->Num_Fact(Jour, QStringLiteral("FA")), QString::fromLatin1(c.attendu));
        EXPECT_EQ(principal(QStringLiteral("FA")), QString::fromLatin1(c.attendu));
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(NumerotationComplement, CreditNotesFollowTheirOwnPatterns)
{
    motif("PREF_FACT_AV", QStringLiteral("AV-AAAA-"));
    motif("PREF_FACT_AA", QStringLiteral("AA-AAMM-"));
    document(QStringLiteral("AV"), QStringLiteral("AV-2024-00003"));
    // This number fits the credit-note pattern but belongs to an invoice. It must be ignored,
    // which gives 00004 and not 00051.
    document(QStringLiteral("FA"), QStringLiteral("AV-2024-00050"));
    EXPECT_EQ(complement->Num_Fact_AV(Jour), QStringLiteral("AV-2024-00004"));
    // Two letters A are not a year mark: in "AA-AAMM-" only the month is replaced, by 03.
    EXPECT_EQ(complement->Num_Fact_AA(Jour), QStringLiteral("AA-AA03-00001"));
}

TEST_F(NumerotationComplement, ANumberThatIsNoCounterSendsToTheManualEntry)
{
    struct Cas {
        const char* colonne;
        const char* type;
        // Lambdas without captures convert to this plain pointer; they can use Jour because it is
        // a namespace constant.
        QString (*routine)(Complement::TMdBaseFactDev&);
        const char* message;
    };
    const Cas cas[] = {
        {"PREF_FACT", "FA", [](Complement::TMdBaseFactDev& m) { return m.Num_Fact(Jour, QStringLiteral("FA")); },
            "Calcul impossible du numéro de facture, vous allez être redirigé vers la saisie manuelle du numéro de facture"},
        {"PREF_FACT_AV", "AV", [](Complement::TMdBaseFactDev& m) { return m.Num_Fact_AV(Jour); },
            "Calcul impossible du numéro de bon de l'avoir, vous allez être redirigé vers la saisie manuelle du numéro de l'avoir"},
        {"PREF_FACT_AA", "AA", [](Complement::TMdBaseFactDev& m) { return m.Num_Fact_AA(Jour); },
            "Calcul impossible du numéro de l'avoir d'acompte, vous allez être redirigé vers la saisie manuelle du numéro de l'avoir "
            "d'acompte."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        messages.clear();
        motif(c.colonne, QString::fromLatin1(c.type) + QStringLiteral("-AAAA-"));
        // "12B" follows the prefix where a counter is expected and cannot be incremented.
        document(QString::fromLatin1(c.type), QString::fromLatin1(c.type) + QStringLiteral("-2024-12B"));
        // The empty result tells the caller that no number was found, in addition to the message
        // shown to the user.
        EXPECT_EQ(c.routine(*complement), QString());
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
    }
}

} // namespace
