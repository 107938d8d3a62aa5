// What remains to pay on a document or to refund on a credit note, what was settled, the default
// deposit of a quote, and the document discount with its entry controls.
#include "FacturesFixture.h"

#include "Globales.h"

#include <functional>

namespace {

struct Solde : Factures {
    TField& entete(const char* nom) { return md->TblFactures.FieldByName(QString::fromLatin1(nom)); }
    void recette(const QString& Num, const char* Type, double Montant)
    {
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), IdExerciceCourant}, {QStringLiteral("ID"), ++recettes}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QString::fromLatin1(Type)}, {QStringLiteral("DF_NUM"), Num}, {QStringLiteral("RC_MONTANT"), Montant},
                {QStringLiteral("RC_MONTANT_TVA"), 0.0}, {QStringLiteral("RC_DATE"), QDateTime(Jour, QTime())}});
    }
    void avoirClient(const QString& Client, const QString& Facture, const QString& Avoir, double Montant, double TVA, double Rembourse = 0)
    {
        inserer(QStringLiteral("CLI_AVOIR"),
            {{QStringLiteral("CLI_CODE"), Client}, {QStringLiteral("DF_NUM"), Facture}, {QStringLiteral("DF_AVOIR"), Avoir},
                {QStringLiteral("MNT_AVOIR"), Montant}, {QStringLiteral("MNT_AVOIR_TVA"), TVA}, {QStringLiteral("MNT_REMBOURSE"), Rembourse},
                {QStringLiteral("MNT_REMBOURSE_TVA"), 0.0}, {QStringLiteral("DF_RBT"), QLatin1String(Rembourse > 0 ? "T" : "F")}});
    }
    // The header of the open document in edit with the entry screen's stand-in plugged in, its
    // stored lines opened again as the entry screen finds them.
    void rouvrirLignes()
    {
        md->TblFactures.Edit();
        md->VueSaisie = &saisie;
        md->TblLigDF.Close();
        md->TblLigDF.Open();
    }
    int recettes = 0;
};

ParametresSql enTTC(ParametresSql Colonnes)
{
    Colonnes.emplace_back(QStringLiteral("FACTURER_TTC"), QStringLiteral("T"));
    return Colonnes;
}

} // namespace

TEST_F(Solde, WhatRemainsToPayOnAnInvoiceOf500)
{
    struct Cas {
        const char* nom;
        ParametresSql entete;
        std::function<void(Solde&, const QString& Num, const QString& Client)> preparer;
        long long aRegler;
    };
    const auto rien = [](Solde&, const QString&, const QString&) {};
    const auto regle200 = [](Solde& t, const QString& num, const QString&) { t.recette(num, "FA", 200); };
    const auto avoir100 = [](Solde& t, const QString& num, const QString& client) {
        t.recette(num, "FA", 200);
        t.avoirClient(client, QStringLiteral("FA-0"), QStringLiteral("AV-9"), 80, 20);
    };
    const Cas cas[] = {
        {"nothing settled", {}, rien, 50000},
        {"200.00 settled", {}, regle200, 30000},
        // The customer's credit of 100.00 comes negative and lowers the balance.
        {"a credit note of the customer", {}, avoir100, 20000},
        {"credit notes not deducted", {{QStringLiteral("AVOIR_DEVIS"), QStringLiteral("F")}}, avoir100, 30000},
        {"a credit note refunded on the invoice", {},
            [](Solde& t, const QString& num, const QString& client) { t.avoirClient(client, num, QStringLiteral("AV-8"), 50, 0, 50); }, 45000},
        {"paid", {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}}, regle200, 0},
        {"cancelled", {{QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}}, regle200, 0},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        const QString client = QStringLiteral("CL0000%1").arg(n);
        ParametresSql colonnes = enTTC(c.entete);
        colonnes.emplace_back(QStringLiteral("CLI_CODE"), client);
        document(numero, QStringLiteral("FA"), {{1, 500 / 1.2, 500, "03"}}, colonnes);
        c.preparer(*this, numero, client);
        ouvrirDocument(numero, QStringLiteral("FA"));
        EXPECT_EQ(cents(md->MontantARegler()), c.aRegler);
    }
}

TEST_F(Solde, AnInvoiceCountsItsReceiptsACreditNoteItsRefunds)
{
    struct Cas {
        const char* type;
        double recu;
        long long verse;
    };
    // A refund is received negative: a credit note shows it as paid back.
    const Cas cas[] = {{"FA", 200, 20000}, {"AV", -50, 5000}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        const QString type = QString::fromLatin1(c.type);
        const QString numero = type + QStringLiteral("-1");
        document(numero, type, {{1, 100, 120, "03"}});
        recette(numero, c.type, c.recu);
        ouvrirDocument(numero, type);
        EXPECT_EQ(cents(md->MontantVerse()), c.verse);
    }
}

TEST_F(Solde, AQuoteGetsItsDefaultDepositUnlessTyped)
{
    struct Cas {
        const char* nom;
        const char* type;
        double pourcentage;
        ParametresSql entete;
        long long acompte;
    };
    // A quote of 1 200.00 with 100.00 typed as deposit.
    const Cas cas[] = {
        {"30 %", "DV", 30, {}, 36000},
        {"an order", "BC", 30, {}, 36000},
        {"typed by hand", "DV", 30, {{QStringLiteral("ACPT_DV_FORC"), QStringLiteral("T")}}, 10000},
        {"paid", "DV", 30, {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}}, 0},
        {"no percentage set", "DV", 0, {}, 10000},
        {"an invoice", "FA", 30, {}, 10000},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ParamGeneraux->SetPourcAcompte(c.pourcentage);
        const QString type = QString::fromLatin1(c.type);
        const QString numero = QStringLiteral("%1-%2").arg(type).arg(++n);
        ParametresSql colonnes = enTTC(c.entete);
        colonnes.emplace_back(QStringLiteral("DF_ACOMPTE"), 100.0);
        document(numero, type, {{1, 1000, 1200, "03"}}, colonnes);
        ouvrirDocument(numero, type);
        rouvrirLignes();
        EXPECT_EQ(cents(entete("DF_ACOMPTE").AsFloat()), c.acompte);
        md->VueSaisie = nullptr;
        md->TblFactures.Cancel();
    }
}

TEST_F(Solde, ACreditNoteRefundsWhatItsCreditHoldsOrItsLines)
{
    struct Cas {
        const char* nom;
        bool credit;
        ParametresSql entete;
        long long aRembourser, ht, tva;
    };
    // 100.00 + 20 % in lines; its stored credit is 80.00 + 16.00.
    const Cas cas[] = {{"stored", true, {}, 9600, 8000, 1600}, {"not stored", false, {}, 12000, 10000, 2000},
        {"refunded", true, {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}}, 0, 8000, 1600}};
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString numero = QStringLiteral("AV-%1").arg(++n);
        document(numero, QStringLiteral("AV"), {{1, 100, 120, "03"}}, c.entete);
        if (c.credit)
            avoirClient(QStringLiteral("CL00001"), QStringLiteral("FA-1"), numero, 80, 16);
        ouvrirDocument(numero, QStringLiteral("AV"));
        EXPECT_EQ(cents(md->MontantAvoirARegler()), c.aRembourser);
        double ht = 0, tva = 0;
        md->MontantAvoirAV(ht, tva);
        EXPECT_EQ(cents(ht), c.ht);
        EXPECT_EQ(cents(tva), c.tva);
    }
}

TEST_F(Solde, ChangingTheDiscountKindResetsItsValueAndItsEntry)
{
    struct Cas {
        const char* avant;
        const char* apres;
        int actif;
        double maximum;
        const char* unite;
    };
    const Cas cas[] = {{"P", "M", 1, 0, "€"}, {"M", "P", 1, 100, "%"}, {"P", "A", 0, -1, ""}};
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.apres);
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        document(numero, QStringLiteral("FA"), {{3, 10, 12, "03"}},
            {{QStringLiteral("DF_TYPE_REMISE"), QString::fromLatin1(c.avant)}, {QStringLiteral("DF_REMISE"), 10.0},
                {QStringLiteral("MNT_REMISE"), 3.0}});
        ouvrirDocument(numero, QStringLiteral("FA"));
        md->TblFactures.Edit();
        saisie = {};
        md->VueSaisie = &saisie;
        entete("DF_TYPE_REMISE").SetAsString(QString::fromLatin1(c.apres));
        EXPECT_EQ(cents(entete("DF_REMISE").AsFloat()), 0);
        EXPECT_EQ(cents(entete("MNT_REMISE").AsFloat()), 0);
        EXPECT_EQ(saisie.actif(QStringLiteral("EdRemise")), c.actif);
        EXPECT_EQ(saisie.texte(QStringLiteral("LblUTRemise")), QString::fromUtf8(c.unite));
        const auto maximum = saisie.maximums.find(QStringLiteral("EdRemise"));
        EXPECT_EQ(maximum == saisie.maximums.end() ? -1 : maximum->second, c.maximum);
        // The panel follows: 30.00 without discount.
        EXPECT_EQ(saisie.texte(QStringLiteral("HCMntTot")).trimmed(), QStringLiteral("30,00"));
        md->VueSaisie = nullptr;
        md->TblFactures.Cancel();
    }
}

TEST_F(Solde, TheDocumentDiscountAmountFollowsItsKind)
{
    struct Cas {
        const char* nom;
        const char* type;
        double remise;
        double escompte;
        long long montant;
    };
    // Lines of 30.00 HT and shipping of 10.00 that the discount covers.
    const Cas cas[]
        = {{"10 %", "P", 10, 0, 400}, {"10 % net of a 2 % cash discount", "P", 10, 2, 394}, {"an amount", "M", 6, 0, 600}, {"none", "A", 6, 0, 0}};
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        document(numero, QStringLiteral("FA"), {{3, 10, 12, "03"}},
            {{QStringLiteral("DF_TYPE_REMISE"), QString::fromLatin1(c.type)}, {QStringLiteral("MNT_REMISE"), 99.0}},
            {{QStringLiteral("DF_FRAIS_PORT"), 10.0}, {QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")},
                {QStringLiteral("REM_FDP"), QStringLiteral("T")}, {QStringLiteral("REM_FDD"), QStringLiteral("F")},
                {QStringLiteral("DF_ESCOMPTE"), c.escompte}});
        ouvrirDocument(numero, QStringLiteral("FA"));
        double tva = 0, ttc = 0;
        md->CalculTotaux(QStringLiteral("A"), 0, tva, ttc);
        md->TblFactures.Edit();
        entete("DF_REMISE").SetAsFloat(c.remise);
        EXPECT_EQ(cents(entete("MNT_REMISE").AsFloat()), c.montant);
        md->TblFactures.Cancel();
    }
}
