/*
 * Builds the accounting rows and documents that the CA3 tests read. Sales and purchases become
 * lines posted through ligneTVA, while deposits and settled invoices are inserted straight into
 * their tables. A deposit is tied to its invoice by number, so a test must use the same number in
 * both calls. Receipts are not created here; a test on that basis adds its own.
 */
#include "RapportRecapFixture.h"

// With 1 000 at 0.2, credits 1 000 on the sales account, then 200 on the VAT account with 1 000 as
// its base.
void RapportRecapFixture::vente(const char* Piece, const char* Code, double Ht, double Taux, const QDate& Echeance)
{
    LigneTVA ligne;
    ligne.Compte = Taux == 0 ? QStringLiteral("7060000000") : QStringLiteral("7060300000");
    ligne.Code = QString::fromLatin1(Code);
    ligne.Credit = Ht;
    ligne.Piece = QString::fromLatin1(Piece);
    ligne.Echeance = Echeance;
    ligneTVA(ligne);
    if (Taux == 0)
        return;
    // Copied from the sale so that both lines share code, piece and due date.
    LigneTVA tva = ligne;
    tva.Compte = QStringLiteral("4457110000");
    tva.Credit = Ht * Taux;
    tva.Base = Ht;
    ligneTVA(tva);
}

void RapportRecapFixture::deductible(double Tva)
{
    LigneTVA ligne;
    ligne.Compte = QStringLiteral("4456610000");
    ligne.Code = QStringLiteral("03");
    ligne.Debit = Tva;
    // The base that goes with the tax at 20 %: 1 250 of VAT stands for 6 250 of purchases.
    ligne.Base = Tva * 5;
    ligne.Achat = 1;
    ligne.Piece = QStringLiteral("ACH1");
    ligneTVA(ligne);
}

void RapportRecapFixture::acompte(const char* Numero, const char* Facture, double Soumis, double Tva, double NonSoumis)
{
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QString::fromLatin1(Numero)}, {QStringLiteral("DF_FACT_ASS"), QString::fromLatin1(Facture)},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), QDate(2025, 1, 20)},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("DF_DATE_VALID"), QDate(2025, 1, 10)},
            {QStringLiteral("DF_DATE_ACT"), QDate(2025, 1, 10)}, {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), Soumis},
            {QStringLiteral("DF_MONTANT_TVA"), Tva}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), NonSoumis}});
    // Its posting, due before the period: its collected VAT, or its untaxed sale.
    LigneTVA ligne;
    // The VAT alone decides which posting is made. When there is some, NonSoumis goes into the
    // FACTACT row but into no accounting line.
    ligne.Compte = Tva > 0 ? QStringLiteral("4457110000") : QStringLiteral("7060000000");
    ligne.Code = Tva > 0 ? QStringLiteral("03") : QStringLiteral("00");
    ligne.Credit = Tva > 0 ? Tva : NonSoumis;
    // Soumis includes its VAT, so 120 with 20 of VAT leaves a base of 100.
    ligne.Base = Tva > 0 ? Soumis - Tva : 0;
    ligne.Date = QDate(2024, 12, 5);
    ligne.Echeance = QDate(2024, 12, 20);
    ligne.Piece = QString::fromLatin1(Numero);
    ligneTVA(ligne);
}

// The invoice is always dated 5 January 2025 in fiscal year 1; only the settlement date varies.
void RapportRecapFixture::factureReglee(const char* Numero, const QDate& Le)
{
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QString::fromLatin1(Numero)}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
            {QStringLiteral("DF_DATE"), QDate(2025, 1, 5)}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_REGLEE"), Le}, {QStringLiteral("ID_EXERCICE"), 1}});
}
